// The built program, run as the user's logon would run it.
#include "MonitorTestSupport.h"
#include "components/ActiveMonitorNames.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Owns the process handle of a started program. The destructor ends a process that still runs, so
// a failed assertion leaves no monitor behind to disturb the next test.
class RunningProgram {
public:
    explicit RunningProgram(const std::string& path) {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        // The quotes keep a path with spaces together as the first argument. The string is not
        // const because CreateProcessA takes a writable buffer.
        std::string commandLine = "\"" + path + "\"";
        if (!CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &info_))
            throw std::runtime_error("cannot start " + path);
        CloseHandle(info_.hThread);
    }
    ~RunningProgram() {
        // A timeout of zero only asks whether the process still runs.
        if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(info_.hProcess, 1);
            // Termination is asynchronous; the wait lets the process go before its file is deleted
            // with the temp folder.
            WaitForSingleObject(info_.hProcess, 5000);
        }
        CloseHandle(info_.hProcess);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool endsWithin(DWORD ms) const { return WaitForSingleObject(info_.hProcess, ms) == WAIT_OBJECT_0; }

private:
    PROCESS_INFORMATION info_{};
};

// Looks at least once, then every 50 ms. A window that exists but is still hidden does not count.
HWND waitForMonitorWindow(DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    do {
        const HWND window = FindWindowA(activeMonitorWindowClass, activeMonitorCaption);
        if (window != nullptr && IsWindowVisible(window))
            return window;
        Sleep(50);
    } while (GetTickCount() - start < timeoutMs);
    return nullptr;
}

std::string windowText(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

} // namespace

TEST(MonitorProgram, OneCopyPerUserRunsHiddenAndEndsWithTheSession) {
    ASSERT_EQ(FindWindowA(activeMonitorWindowClass, nullptr), nullptr) << "a monitor is running already";
    // Destruction runs backwards: both programs end first, then the folder goes, and the Run value
    // is restored last, when no monitor can write it any more.
    RunValueGuard runValue;
    testsupport::TempFolder temp;
    // The space in the folder name makes the program quote its Run value.
    CreateDirectoryA((temp.withSlash() + "Program Folder").c_str(), nullptr);
    const std::string program = copyMonitorProgram(temp.withSlash() + "Program Folder\\");

    RunningProgram first(program);
    const HWND window = waitForMonitorWindow(10'000);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(readRunValue(), "\"" + program + "\"");

    const HWND application = GetWindow(window, GW_OWNER);
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(windowText(application), activeMonitorTitle);
    EXPECT_FALSE(IsWindowVisible(application));
    RECT place;
    GetWindowRect(window, &place);
    EXPECT_EQ(place.left, 5000);

    // With the value gone, a write by the second copy would show.
    deleteRunValue();
    RunningProgram second(program);
    EXPECT_TRUE(second.endsWithin(10'000)) << "the second copy kept running";
    EXPECT_FALSE(readRunValue()) << "the second copy wrote the Run value";
    EXPECT_EQ(FindWindowA(activeMonitorWindowClass, nullptr), window);

    DWORD_PTR answer = 0;
    // The window belongs to another process, so the timeout keeps a hung monitor from blocking the
    // test for good.
    ASSERT_TRUE(SendMessageTimeoutA(window, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer));
    EXPECT_EQ(answer, static_cast<DWORD_PTR>(TRUE));
    EXPECT_TRUE(first.endsWithin(10'000)) << "the monitor did not end with the session";
}
