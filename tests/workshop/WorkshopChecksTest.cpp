#include <gtest/gtest.h>

#include <algorithm>

#include "WorkshopSandbox.h"
#include "support/ChildProcess.h"
#include "workshop/CheckOperations.h"
#include "workshop/Explanations.h"
#include "workshop/WorkshopScan.h"
#include "workshop/checks/BrowserStartChecks.h"

namespace {

constexpr const char* mainKey = "Software\\Microsoft\\Internet Explorer\\Main";
constexpr const char* bhoKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects";

class WorkshopChecksTest : public testing::Test {
protected:
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const ReportLine& line : lines)
            all.push_back(line.text);
        return all;
    }

    WorkshopSandbox sandbox;
    ReportLines lines;
    ScanContext scan{sandbox.sources(), "about:blank", lines};
};

TEST_F(WorkshopChecksTest, EmptySystemGivesNoLines) {
    checkBrowserAndBootValues(scan);
    checkBrowserHelperObjects(scan);
    checkBrowserToolbars(scan);
    EXPECT_TRUE(lines.empty());
}

TEST_F(WorkshopChecksTest, ChangedAndCreatedValuesInScanOrder) {
    sandbox.currentUser().setString("Start Page", "About:Blank", mainKey);
    sandbox.currentUser().setString("Search Bar", "http://bar.example/", mainKey);
    sandbox.currentUser().setString("ProxyOverride", "<LOCAL>",
                                    "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");
    sandbox.localMachine().setString("UserInit", "c:\\windows\\system32\\userinit.exe",
                                     "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon");
    sandbox.localMachine().setString("DatabasePath", "C:\\evil\\etc",
                                     "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters");
    sandbox.writeWindowsFile("system.ini", "[boot]\r\nshell=Explorer.exe\r\n");
    checkBrowserAndBootValues(scan);
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "HKCU\\Software\\Microsoft\\Internet Explorer\\Main,Start Page = About:Blank",
                           "HKCU\\Software\\Microsoft\\Internet Explorer\\Main,Search Bar = http://bar.example/",
                           "HKLM\\CurrentControlSet\\Services\\Tcpip\\Parameters,DatabasePath = C:\\evil\\etc"}));
}

TEST_F(WorkshopChecksTest, BootShellOfSystemIniIsWrittenBack) {
    sandbox.writeWindowsFile("system.ini", "[boot]\r\nshell=explorer.exe C:\\evil.exe\r\n");
    checkBrowserAndBootValues(scan);
    ASSERT_EQ(texts(), (std::vector<std::string>{"SYSTEM.INI,Shell = explorer.exe C:\\evil.exe"}));
    EXPECT_EQ(std::get<TINIClass>(lines[0].finding),
              TINIClass("system.ini", "boot", "shell", "explorer.exe", true, explanationText(Explanation::ShellItems)));
}

// The NT family keeps the [windows] section of win.ini in the current user's registry;
// the profile functions follow that mapping, so the test sets the mapped value itself.
TEST_F(WorkshopChecksTest, RunEntryOfWinIniFollowsTheSystemsMapping) {
    const ScopedUserValue run("Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows", "run",
                              "C:\\evil.exe");
    checkBrowserAndBootValues(scan);
    ASSERT_EQ(texts(), (std::vector<std::string>{"WIN.INI,Run = C:\\evil.exe"}));
    const auto& finding = std::get<TINIClass>(lines[0].finding);
    EXPECT_EQ(finding.FilePath, "win.ini");
    EXPECT_EQ(finding.Value, "");
    EXPECT_TRUE(finding.Restore);
}

TEST_F(WorkshopChecksTest, ValueOfAnotherTypeIsSkippedAndTheRowsGoOn) {
    sandbox.currentUser().setString("Default_Page_URL", "http://x.example/", mainKey);
    sandbox.currentUser().setDword("Window Title", 1, mainKey);
    sandbox.currentUser().setString("Search Bar", "http://bar.example/", mainKey);
    checkBrowserAndBootValues(scan);
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "HKCU\\Software\\Microsoft\\Internet Explorer\\Main,Default_Page_URL = http://x.example/",
                           "HKCU\\Software\\Microsoft\\Internet Explorer\\Main,Search Bar = http://bar.example/"}));
}

TEST_F(WorkshopChecksTest, ACheckThatFailsEndsItselfOnlyAndTheScanGoesOn) {
    sandbox.currentUser().setString("Search Bar", "http://bar.example/", mainKey);
    const std::vector<ScanCheck> checks = {
        [](ScanContext& scan) {
            scan.add("first", TFileClass("a", true, "", "", ""));
            throw std::runtime_error("Invalid data type for 'x'");
        },
        checkBrowserAndBootValues};
    runScanChecks(checks, scan);
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "first", "HKCU\\Software\\Microsoft\\Internet Explorer\\Main,Search Bar = http://bar.example/"}));
}

TEST_F(WorkshopChecksTest, HelperObjectsNameTheirClassAndServerFile) {
    const std::string server = sandbox.folder().write("bho.dll", std::string(1234, 'x'));
    sandbox.registerClass("{11111111-0000-0000-0000-000000000001}", "Helper One", server);
    sandbox.localMachine().setString("", "", std::string(bhoKey) + "\\{11111111-0000-0000-0000-000000000001}");
    sandbox.localMachine().setString("", "", std::string(bhoKey) + "\\{22222222-0000-0000-0000-000000000002}");
    checkBrowserHelperObjects(scan);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "BrowserHelperObject: Helper One - {11111111-0000-0000-0000-000000000001} - " + server +
                                 " [ file size: 1,234 bytes ]");
    EXPECT_EQ(lines[1].text, "BrowserHelperObject: name not found - {22222222-0000-0000-0000-000000000002} -  "
                             "[ file size: File not found! ]");
    const auto& finding = std::get<TRegistryClass>(lines[0].finding);
    EXPECT_EQ(finding.KeyPath, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer");
    EXPECT_EQ(finding.Section, "Browser Helper Objects");
    EXPECT_EQ(finding.ValueName, "{11111111-0000-0000-0000-000000000001}");
    EXPECT_EQ(finding.Data, server);
}

TEST_F(WorkshopChecksTest, AnEntryThatFailsIsSkippedAlone) {
    sandbox.classesRoot().setDword("", 7, "CLSID\\{A}");
    sandbox.registerClass("{B}", "Second", "");
    sandbox.localMachine().setString("{A}", "", "Software\\Microsoft\\Internet Explorer\\Toolbar");
    sandbox.localMachine().setString("{B}", "", "Software\\Microsoft\\Internet Explorer\\Toolbar");
    checkBrowserToolbars(scan);
    EXPECT_EQ(texts(), (std::vector<std::string>{"IE Toolbar: Second - {B} -  [ file size: File not found! ]"}));
    const auto& finding = std::get<TRegistryClass>(lines[0].finding);
    EXPECT_EQ(finding.KeyPath, "Software\\Microsoft\\Internet Explorer");
    EXPECT_EQ(finding.Section, "Toolbar");
    EXPECT_EQ(finding.ValueName, "{B}");
}

TEST(CheckOperations, FileSizeTextOfMissingEmptyAndLargeFiles) {
    testsupport::TempFolder folder;
    EXPECT_EQ(FileSizeText(folder.withSlash() + "missing.dll"), "File not found!");
    EXPECT_EQ(FileSizeText(folder.write("empty.dll", "")), "0 bytes");
    EXPECT_EQ(FileSizeText(folder.withSlash()), "File not found!");
    EXPECT_EQ(FileSizeText(folder.write("big.dll", std::string(1234567, 'x'))), "1,234,567 bytes");
    const std::string locked = folder.write("locked.dll", "x");
    const testsupport::ChildProcess holder({"hold-exclusive", locked});
    // Listed as "[ file size:  ]" before: the line says why there is no size.
    EXPECT_EQ(FileSizeText(locked), "Size could not be read!");
}

} // namespace
