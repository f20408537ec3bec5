#include "SystemChecksFixture.h"
#include "components/SpecialFolder.h"
#include "components/Wow64.h"
#include "workshop/CheckOperations.h"
#include "workshop/ScanChecks.h"
#include "workshop/checks/ServiceFile.h"

#include <algorithm>

namespace {

constexpr const char* servicesKey = "System\\CurrentControlSet\\Services\\";

class ServiceChecks : public SystemChecksTest {
protected:
    // The entries the check lists while no service has an image path it can follow.
    std::vector<std::string> serviceLines() {
        lines.clear();
        checkRunningServices(scan);
        return texts();
    }

    static std::string entryOf(const std::string& line) {
        const std::string start = "Service: ";
        return line.substr(start.size(), line.find(" - Description: ") - start.size());
    }
};

// The sandbox's machine root has no service keys, so every running service is listed
// with an unknown file until the test gives it an image path.
TEST_F(ServiceChecks, RunningServicesWithTheirFilesUnlessTheVendorMadeThem) {
    const auto unknown = serviceLines();
    ASSERT_FALSE(unknown.empty()) << "the system runs services";
    for (const auto& line : unknown)
        EXPECT_TRUE(line.ends_with(" - Description: Unknown - Company: Unknown - Filename: Unknown")) << line;
    const std::string entry = entryOf(unknown.front());
    const std::string service = serviceNameOfEntry(entry);

    // A file without a version resource, named through %SystemRoot% and with arguments.
    sandbox.folder().write("plain service.exe", "MZ no version resource");
    sandbox.localMachine().setString("ImagePath", "\"%SystemRoot%\\plain service.exe\" -service",
                                     servicesKey + service);
    const auto plain = serviceLines();
    const std::string file = sandbox.sources().windowsFolder + "\\plain service.exe";
    ASSERT_EQ(plain.front(), "Service: " + entry + " - Description: Unknown - Company: Unknown - Filename: " + file);
    EXPECT_EQ(std::get<TFileClass>(lines.front().finding),
              TFileClass(entry, true, "", "", explanationText(Explanation::Services)));

    // A file of the operating system's vendor is left out.
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    const std::string vendorFile = std::string(windows) + "\\regedit.exe";
    ASSERT_NE(VersionCompanyText(vendorFile).find("Microsoft Corp"), std::string::npos);
    sandbox.localMachine().setString("ImagePath", vendorFile, servicesKey + service);
    const auto vendor = serviceLines();
    EXPECT_TRUE(std::none_of(vendor.begin(), vendor.end(),
                             [&](const std::string& line) { return entryOf(line) == entry; }));
    EXPECT_EQ(vendor.size() + 1, unknown.size());
}

// The services of 64-bit Windows are 64-bit programs of the real system folder, which a
// 32-bit program reaches through Sysnative: a file planted there only (in the 64-bit
// prefix, workshop_system_checks_tests-win64) is found and named as the service names
// it; on 32-bit Windows it is the one system folder's file.
TEST_F(ServiceChecks, AServicesFileIsLookedForInTheRealSystemFolder) {
    const auto unknown = serviceLines();
    ASSERT_FALSE(unknown.empty()) << "the system runs services";
    const std::string entry = entryOf(unknown.front());
    const std::string named =
        windowsFolderPath() + "\\system32\\varnholt-service-" + std::to_string(GetCurrentProcessId()) + ".exe";
    const std::string real = realSystemPath(named);
    EXPECT_EQ(real != named, runsUnderWow64());
    {
        const FileSystemRedirectionOff realSystemFolder;
        const HANDLE file = CreateFileA(named.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
    }
    EXPECT_EQ(fileExists(named), !runsUnderWow64()) << "the 32-bit half's system folder does not hold it";
    sandbox.localMachine().setString("ImagePath", named + " -k", servicesKey + serviceNameOfEntry(entry));
    const auto lines = serviceLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Service: " + entry + " - Description: Unknown - Company: Unknown - Filename: " + named),
              lines.end());
    DeleteFileA(real.c_str());
}

} // namespace
