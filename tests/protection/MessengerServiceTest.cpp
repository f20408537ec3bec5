#include "protection/HardeningSettings.h"
#include "protection/MessengerService.h"

#include "ProtectionTestSupport.h"
#include "support/TempFolder.h"
#include "ui/Exceptions.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

namespace {

class ServiceHandle {
public:
    explicit ServiceHandle(SC_HANDLE handle) : handle_(handle) {}
    ~ServiceHandle() {
        if (handle_)
            CloseServiceHandle(handle_);
    }
    ServiceHandle(const ServiceHandle&) = delete;
    ServiceHandle& operator=(const ServiceHandle&) = delete;
    SC_HANDLE get() const { return handle_; }

private:
    SC_HANDLE handle_;
};

DWORD serviceState(SC_HANDLE service) {
    SERVICE_STATUS status{};
    return QueryServiceStatus(service, &status) ? status.dwCurrentState : 0;
}

bool waitForState(SC_HANDLE service, DWORD state) {
    return pumpUntil([&] { return serviceState(service) == state; }, 15'000);
}

} // namespace

TEST(MessengerService, SystemWithoutTheServiceShowsNothing) {
    const ServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
    ASSERT_NE(manager.get(), nullptr);
    if (ServiceHandle existing(OpenServiceA(manager.get(), messengerServiceName, SERVICE_QUERY_STATUS));
        existing.get())
        GTEST_SKIP() << "this system has a Messenger service";

    int boxes = 0;
    const auto previous = ui::setMessageBoxResponder([&](const std::string&, const std::string&, UINT) {
        ++boxes;
        return IDOK;
    });
    // What the click handlers throw stops in the window procedure; it reaches the
    // application's exception handler, which counts it here.
    int errors = 0;
    const auto previousHandler = ui::setExceptionHandler([&](const std::exception&) { ++errors; });
    PageHost host;
    ui::CheckBox chkBlockIP2IP{host.startPage, "chkBlockIP2IP", "Block messenger IP2IP spam", {10, 10, 200, 17}};
    MessengerSwitch messenger(chkBlockIP2IP);
    SendMessageA(chkBlockIP2IP.hwnd(), BM_CLICK, 0, 0);
    EXPECT_TRUE(chkBlockIP2IP.checked());
    SendMessageA(chkBlockIP2IP.hwnd(), BM_CLICK, 0, 0);
    EXPECT_FALSE(chkBlockIP2IP.checked());
    EXPECT_NO_THROW(messenger.chkBlockIP2IPChange());
    ui::setExceptionHandler(previousHandler);
    ui::setMessageBoxResponder(previous);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(boxes, 0);
}

TEST(MessengerService, StopsAndStartsTheServiceWithoutChangingItsStartType) {
    testsupport::TempFolder temp;
    const std::string program = temp.withSlash() + "standin-service.exe";
    writeEmbeddedProgram("SERVICE_STAND_IN_EXE", program);
    const char* name = "VarnholtProtectionTestService";

    const ServiceHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    ASSERT_NE(manager.get(), nullptr);
    const std::string binary = "\"" + program + "\"";
    const ServiceHandle service(CreateServiceA(manager.get(), name, name, SERVICE_ALL_ACCESS,
                                               SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_IGNORE,
                                               binary.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr));
    ASSERT_NE(service.get(), nullptr) << GetLastError();

    SetMessengerBlocked(false, name);
    EXPECT_TRUE(waitForState(service.get(), SERVICE_RUNNING)) << serviceState(service.get());
    SetMessengerBlocked(true, name);
    EXPECT_TRUE(waitForState(service.get(), SERVICE_STOPPED)) << serviceState(service.get());

    char buffer[8192];
    auto* config = reinterpret_cast<QUERY_SERVICE_CONFIGA*>(buffer);
    DWORD needed = 0;
    ASSERT_TRUE(QueryServiceConfigA(service.get(), config, sizeof buffer, &needed));
    EXPECT_EQ(config->dwStartType, static_cast<DWORD>(SERVICE_DEMAND_START));

    DeleteService(service.get());
}
