// Varnholt.exe started from outside with the administrators' switches, as a scheduled
// task starts it: its exit code, its console text, its report files and what it did to
// the system, on a program folder of the test's own with demonstration threats planted.
#include "app/window/ApplicationWindow.h"
#include "app/window/MainForm.h"
#include "components/ProgramFolder.h"
#include "components/RegistryKey.h"
#include "findings/DetailedReportForm.h"
#include "findings/FullScanReport.h"
#include "settings/IniFile.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "support/UiPump.h"
#include "support/UiResponders.h"
#include "support/UiWindows.h"
#include "workshop/AdvancedForm.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <shlobj.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using testsupport::TempFolder;
namespace fs = std::filesystem;

// The exit codes the README documents.
constexpr DWORD nothingFound = 0, foundNotRepaired = 1, errorExit = 2, allRepaired = 3, someNotRepaired = 4,
                restartNeeded = 5, alreadyRunning = 6;

std::string cookieFolder() {
    char folder[MAX_PATH] = {};
    SHGetSpecialFolderPathA(nullptr, folder, CSIDL_COOKIES, TRUE);
    CreateDirectoryA(folder, nullptr);
    return folder;
}

std::string specialFolder(int csidl) {
    char folder[MAX_PATH] = {};
    SHGetSpecialFolderPathA(nullptr, folder, csidl, TRUE);
    return folder;
}

// Some of the demonstration threats scripts/demo plants (data/README.md), found by a
// quick scan: registry keys and values of three kinds, two cookies, a file found by its
// place and checksum and a folder, both named with folder placeholders. Removed at the end.
class DemoThreats {
public:
    DemoThreats() {
        writeFile(agentProgram(), "Varnholt demonstration agent. Harmless.\r\n");
        CreateDirectoryA(agentFolder().c_str(), nullptr);
        writeFile(agentFolder() + "\\vhdemo-agent.ini", "Demonstration agent settings. Harmless.\r\n");
        RegistryKey::create(HKEY_LOCAL_MACHINE, toolbarKey, KEY_WRITE).writeText("Version", "1.0");
        RegistryKey::create(HKEY_CURRENT_USER, agentKey, KEY_WRITE).writeText("Version", "1.0");
        RegistryKey::create(HKEY_CURRENT_USER, runKey, KEY_WRITE)
            .writeText("VarnholtDemoAgent", "C:\\windows\\vhdemo-agent.exe");
        RegistryKey::create(HKEY_CURRENT_USER, hijackerKey, KEY_WRITE).writeText("C:\\Demo\\hook.dll", "1");
        writeFile(trackerCookie(), "id\r\n1\r\nvarnholt-demo-tracker.invalid/\r\n*\r\n");
        writeFile(identifierCookie(), "uid\r\nvarnholt-demo-tracking-id\r\nnews.invalid/\r\n*\r\n");
    }
    ~DemoThreats() {
        DeleteRegistryTree(HKEY_LOCAL_MACHINE, "Software", "Varnholt Demo Toolbar");
        DeleteRegistryTree(HKEY_CURRENT_USER, "Software", "Varnholt Demo Agent");
        DeleteRegistryTree(HKEY_CURRENT_USER, "Software", "Varnholt Demo Hijacker");
        RegistryKey::open(HKEY_CURRENT_USER, runKey, KEY_WRITE).deleteValue("VarnholtDemoAgent");
        DeleteFileA(trackerCookie().c_str());
        DeleteFileA(identifierCookie().c_str());
        DeleteFileA(agentProgram().c_str());
        DeleteFileA((agentFolder() + "\\vhdemo-agent.ini").c_str());
        RemoveDirectoryA(agentFolder().c_str());
    }
    DemoThreats(const DemoThreats&) = delete;
    DemoThreats& operator=(const DemoThreats&) = delete;

    static std::string trackerCookie() { return cookieFolder() + "\\tester@varnholt-demo-tracker[1].txt"; }
    static std::string identifierCookie() { return cookieFolder() + "\\tester@news.invalid[2].txt"; }
    static std::string agentProgram() { return specialFolder(CSIDL_WINDOWS) + "\\vhdemo-agent.exe"; }
    static std::string agentFolder() { return specialFolder(CSIDL_APPDATA) + "\\Varnholt Demo Agent"; }

    // Which of the planted objects are in their places.
    static std::vector<bool> present() {
        return {RegistryKey::open(HKEY_LOCAL_MACHINE, toolbarKey, KEY_READ).isOpen(),
                RegistryKey::open(HKEY_CURRENT_USER, agentKey, KEY_READ).isOpen(),
                RegistryKey::open(HKEY_CURRENT_USER, runKey, KEY_READ).hasValue("VarnholtDemoAgent"),
                RegistryKey::open(HKEY_CURRENT_USER, hijackerKey, KEY_READ).hasValue("C:\\Demo\\hook.dll"),
                GetFileAttributesA(trackerCookie().c_str()) != INVALID_FILE_ATTRIBUTES,
                GetFileAttributesA(identifierCookie().c_str()) != INVALID_FILE_ATTRIBUTES,
                GetFileAttributesA(agentProgram().c_str()) != INVALID_FILE_ATTRIBUTES,
                GetFileAttributesA(agentFolder().c_str()) != INVALID_FILE_ATTRIBUTES};
    }
    // The objects as the JSON report names them.
    static std::set<std::string> objects() {
        return {"HKEY_LOCAL_MACHINE\\" + std::string(toolbarKey), "HKEY_CURRENT_USER\\" + std::string(agentKey),
                "HKEY_CURRENT_USER\\" + std::string(runKey) + "\\VarnholtDemoAgent",
                "HKEY_CURRENT_USER\\" + std::string(hijackerKey) + "\\C:%$%Demo%$%hook.dll", trackerCookie(),
                identifierCookie(), agentProgram(), agentFolder()};
    }

    static constexpr const char* toolbarKey = "Software\\Varnholt Demo Toolbar";
    static constexpr const char* agentKey = "Software\\Varnholt Demo Agent";
    static constexpr const char* runKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    static constexpr const char* hijackerKey = "Software\\Varnholt Demo Hijacker";

private:
    static void writeFile(const std::string& path, const std::string& content) {
        HANDLE file =
            CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
        CloseHandle(file);
    }
};

constexpr std::size_t planted = 8;

struct RunResult {
    DWORD exitCode = STILL_ACTIVE;
    std::string console;
    bool windowShown = false;
};

// A program folder of its own: the build's Varnholt.exe and databases, settings with an
// update server that refuses.
class CommandLineRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path dist = std::getenv("VARNHOLT_DIST") ? std::getenv("VARNHOLT_DIST") : "";
        for (const char* name : {"Varnholt.exe", "Varnholt.db", "Varnholt.db2"})
            fs::copy_file(dist / name, folder.path() / name);
        writeSettings("");
    }

    void writeSettings(const std::string& lines) {
        folder.write("Varnholt.ini", lines + "[Update]\r\nServer=http://127.0.0.1:9\r\n");
    }
    std::string file(const std::string& name) const { return folder.withSlash() + name; }
    std::string read(const std::string& name) const { return testsupport::readFile(folder.path() / name); }

    // Starts the program with the arguments, its output to a file, and watches its
    // windows until it ends.
    RunResult run(const std::string& arguments) const {
        const std::string outputFile = file("console.txt");
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE output = CreateFileA(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = output;
        startup.hStdError = output;
        PROCESS_INFORMATION started{};
        std::string commandLine = "\"" + file("Varnholt.exe") + "\" " + arguments;
        RunResult result;
        const BOOL created = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                           folder.path().string().c_str(), &startup, &started);
        CloseHandle(output);
        if (!created) {
            ADD_FAILURE() << "Varnholt.exe did not start";
            return result;
        }
        CloseHandle(started.hThread);
        const DWORD begun = GetTickCount();
        while (WaitForSingleObject(started.hProcess, 20) == WAIT_TIMEOUT && GetTickCount() - begun < 180000)
            result.windowShown = result.windowShown || showsWindow(started.dwProcessId);
        if (WaitForSingleObject(started.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(started.hProcess, 99);
        GetExitCodeProcess(started.hProcess, &result.exitCode);
        CloseHandle(started.hProcess);
        result.console = read("console.txt");
        return result;
    }

    struct WindowSearch {
        DWORD processId;
        bool shown;
    };
    static BOOL CALLBACK visibleOfProcess(HWND window, LPARAM data) {
        auto& search = *reinterpret_cast<WindowSearch*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == search.processId && IsWindowVisible(window))
            search.shown = true;
        return TRUE;
    }
    static bool showsWindow(DWORD processId) {
        WindowSearch search{processId, false};
        EnumWindows(visibleOfProcess, reinterpret_cast<LPARAM>(&search));
        return search.shown;
    }

    nlohmann::json json(const std::string& name) const { return nlohmann::json::parse(read(name)); }

    std::vector<std::string> quarantineSets() const {
        return IniFile(file("Quarantine.ini")).sectionNames();
    }

    TempFolder folder;
};

// The full report and the workshop log carry the moment they were made in their first
// and last lines; everything else must be the same.
std::string withoutMoments(const std::string& text, const std::vector<std::string>& momentLines) {
    std::string kept;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const bool moment = std::any_of(momentLines.begin(), momentLines.end(), [&line](const std::string& prefix) {
            return line.rfind(prefix, 0) == 0;
        });
        kept += (moment ? std::string("<moment>") : line) + "\r\n";
        if (end == std::string::npos)
            break;
        start = end + 2;
    }
    return kept;
}

const std::vector<std::string> reportMoments = {"-=- 1", "-=- 2", "-=- 3", "-=- 4", "-=- 5", "-=- 6", "-=- 7",
                                                "-=- 8", "-=- 9", "-=- 0", "Report generated on "};

TEST_F(CommandLineRunTest, AQuietQuickScanShowsNoWindowAndReportsEveryFinding) {
    const DemoThreats threats;
    const RunResult result = run("/scan:quick /quiet /report:\"" + file("report.txt") + "\" /json:\"" +
                                 file("scan.json") + "\" /WorkshopLog:\"" + file("workshop.log") + "\"");
    EXPECT_EQ(result.exitCode, foundNotRepaired) << result.console;
    EXPECT_FALSE(result.windowShown);
    EXPECT_NE(result.console.find("exit code 1 (found-not-repaired)"), std::string::npos) << result.console;

    const nlohmann::json report = json("scan.json");
    std::set<std::string> objects;
    for (const auto& finding : report["findings"]) {
        for (const char* field :
             {"kind", "threat", "category", "level", "object", "text", "view", "status", "set", "reason"})
            EXPECT_TRUE(finding.contains(field)) << field;
        EXPECT_EQ(finding["status"], "found");
        EXPECT_EQ(finding["view"].is_null(), finding["kind"].get<std::string>().rfind("registry", 0) != 0);
        objects.insert(finding["object"].get<std::string>());
    }
    for (const std::string& object : DemoThreats::objects())
        EXPECT_TRUE(objects.count(object)) << object;
    EXPECT_EQ(report["counts"]["found"], report["findings"].size());
    EXPECT_EQ(report["scan"]["kind"], "quick");
    EXPECT_FALSE(report["machine"].get<std::string>().empty());
    EXPECT_EQ(report["database"]["checksum"].get<std::string>().size(), 32u);
    EXPECT_EQ(DemoThreats::present(), std::vector<bool>(planted, true));
    // Not quiet, the window shows the scan (and the watch above would have seen it).
    const RunResult watched = run("/scan:quick");
    EXPECT_EQ(watched.exitCode, foundNotRepaired);
    EXPECT_TRUE(watched.windowShown);

    // The same scan in the window, and what its Full Report and the workshop's Save
    // report write.
    SetProgramFolder(folder.withSlash());
    testsupport::MessageBoxAnswers boxes;
    boxes.answerOthersWith(IDOK);
    testsupport::DialogAnswers dialogs;
    dialogs.choose(file("window-report.txt")).choose(file("window-workshop.log"));
    {
        ApplicationWindow application;
        TKestrumMainForm window(CommandLine::parse("Varnholt.exe"), application);
        window.showFirstTime();
        window.startScan(false);
        window.scanDriver().btnStop2Click();
        TDetailedReportForm fullReport(window.hwnd());
        fullReport.setReport(gatherFullScanReport(window.reportTree()));
        fullReport.btnSaveClick();
        window.advancedWorkshop()->scanPage().btnSaveReportClick();
    }
    EXPECT_EQ(withoutMoments(read("report.txt"), reportMoments),
              withoutMoments(read("window-report.txt"), reportMoments));
    EXPECT_NE(read("report.txt").find("Varnholt.Demo.Agent"), std::string::npos);
    EXPECT_EQ(withoutMoments(read("workshop.log"), {"Report generated on "}),
              withoutMoments(read("window-workshop.log"), {"Report generated on "}));
    EXPECT_NE(read("workshop.log").find("Report generated on "), std::string::npos);
}

TEST_F(CommandLineRunTest, ARepairPutsEverythingIntoOneSetThatTheWindowRestores) {
    const DemoThreats threats;
    writeSettings("[Settings]\r\nQuarantine=0\r\n");  // the run quarantines whatever the setting says
    const RunResult repaired = run("/scan:quick /repair /quiet /json:\"" + file("repair.json") + "\"");
    EXPECT_EQ(repaired.exitCode, allRepaired) << repaired.console;
    EXPECT_FALSE(repaired.windowShown);
    const std::vector<std::string> sets = quarantineSets();
    ASSERT_EQ(sets.size(), 1u);
    const nlohmann::json report = json("repair.json");
    for (const auto& finding : report["findings"]) {
        if (finding["kind"] == "process")
            continue;
        EXPECT_EQ(finding["status"], "quarantined") << finding["object"];
        EXPECT_EQ(finding["set"], sets[0]);
    }
    EXPECT_EQ(DemoThreats::present(), std::vector<bool>(planted, false));
    EXPECT_NE(read("Varnholt.ini").find("Quarantine=0"), std::string::npos);

    EXPECT_EQ(run("/scan:quick /repair /quiet").exitCode, nothingFound);

    // The window's Quarantine page brings the set back.
    SetProgramFolder(folder.withSlash());
    testsupport::MessageBoxAnswers boxes;
    boxes.answerOthersWith(IDOK);
    {
        ApplicationWindow application;
        TKestrumMainForm window(CommandLine::parse("Varnholt.exe"), application);
        window.showPage(TKestrumMainForm::QuarantinePage);
        const HWND page = window.page(TKestrumMainForm::QuarantinePage).hwnd();
        const HWND list = testsupport::requireControl(page, "Quarantine");
        ASSERT_EQ(testsupport::listViewRows(list).size(), 1u);
        testsupport::selectListViewRow(list, 0);
        NMHDR click{list, static_cast<UINT_PTR>(GetDlgCtrlID(list)), static_cast<UINT>(NM_CLICK)};
        SendMessageA(page, WM_NOTIFY, click.idFrom, reinterpret_cast<LPARAM>(&click));
        testsupport::click(testsupport::requireControl(page, "btnRestore"));
    }
    EXPECT_EQ(DemoThreats::present(), std::vector<bool>(planted, true));
}

// A file held open without sharing can be neither moved nor copied into the set: the
// run says which and why, and everything else is repaired.
TEST_F(CommandLineRunTest, ALockedFileIsNamedWithItsReason) {
    const DemoThreats threats;
    testsupport::ChildProcess holder({"hold-exclusive", DemoThreats::trackerCookie()});
    const RunResult result = run("/scan:quick /repair /quiet /json:\"" + file("locked.json") + "\"");
    EXPECT_EQ(result.exitCode, someNotRepaired) << result.console;
    const nlohmann::json report = json("locked.json");
    int failed = 0;
    for (const auto& finding : report["findings"]) {
        if (finding["object"] == DemoThreats::trackerCookie()) {
            EXPECT_EQ(finding["status"], "failed");
            EXPECT_NE(finding["reason"].get<std::string>().find("Unable to move file"), std::string::npos)
                << finding["reason"];
        }
        failed += finding["status"] == "failed";
    }
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(report["counts"]["failed"], 1);
    EXPECT_EQ(report["result"], "some-not-repaired");
}

// The delayed deletions the system does at the next start, put back as they were: a
// repair of a file in use adds to them.
class PendingDeletionsKept {
public:
    PendingDeletionsKept() {
        HKEY session = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_QUERY_VALUE, &session) != ERROR_SUCCESS)
            return;
        DWORD size = 0;
        if (RegQueryValueExA(session, value, nullptr, &type_, nullptr, &size) == ERROR_SUCCESS) {
            data_ = std::string(size, '\0');
            RegQueryValueExA(session, value, nullptr, &type_, reinterpret_cast<BYTE*>(data_->data()), &size);
        }
        RegCloseKey(session);
    }
    ~PendingDeletionsKept() {
        HKEY session = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_SET_VALUE, &session) != ERROR_SUCCESS)
            return;
        if (data_)
            RegSetValueExA(session, value, 0, type_, reinterpret_cast<const BYTE*>(data_->data()),
                           static_cast<DWORD>(data_->size()));
        else
            RegDeleteValueA(session, value);
        RegCloseKey(session);
    }
    PendingDeletionsKept(const PendingDeletionsKept&) = delete;
    PendingDeletionsKept& operator=(const PendingDeletionsKept&) = delete;

private:
    static constexpr const char* key = "System\\CurrentControlSet\\Control\\Session Manager";
    static constexpr const char* value = "PendingFileRenameOperations";
    std::optional<std::string> data_;
    DWORD type_ = REG_MULTI_SZ;
};

// A file that can be read but not removed is copied into the set and deleted at the next
// start; the restart question is answered No, and the exit code asks for the restart.
TEST_F(CommandLineRunTest, AFileInUseIsRepairedAtTheNextRestart) {
    const DemoThreats threats;
    const PendingDeletionsKept pending;
    RunResult result;
    {
        testsupport::ChildProcess holder({"hold", DemoThreats::identifierCookie()});
        result = run("/scan:quick /repair /quiet /json:\"" + file("restart.json") + "\"");
    }
    EXPECT_EQ(result.exitCode, restartNeeded) << result.console;
    const nlohmann::json report = json("restart.json");
    const std::vector<std::string> sets = quarantineSets();
    ASSERT_EQ(sets.size(), 1u);
    for (const auto& finding : report["findings"])
        if (finding["object"] == DemoThreats::identifierCookie()) {
            EXPECT_EQ(finding["status"], "restart-pending");
            EXPECT_EQ(finding["set"], sets[0]);
        }
    EXPECT_EQ(report["counts"]["restartPending"], 1);
    bool askedToRestart = false;
    for (const auto& question : report["questions"])
        if (question["text"].get<std::string>().find("the system must be restarted") != std::string::npos) {
            askedToRestart = true;
            EXPECT_EQ(question["answer"], "No");
        }
    EXPECT_TRUE(askedToRestart);
}

TEST_F(CommandLineRunTest, AFolderScanWithTheVirusScannerReportsInfectedFiles) {
    writeSettings("[Settings]\r\nEnableVirusScanner=1\r\n");
    const std::string samples = file("samples");
    folder.write("samples\\sample.txt", "Varnholt demonstration virus sample. Harmless.\r\n");
    std::string image(64, '\0');
    image[0] = 'M';
    image[1] = 'Z';
    image[60] = 64;
    image += std::string("PE\0\0", 4) + std::string(244, '\0') + "VARNHOLT-DEMO-PATTERN-A" + std::string(16, '\0');
    folder.write("samples\\deeper\\patterned.exe", image);
    folder.write("samples\\clean.txt", "nothing here\r\n");

    // The Live Update before it cannot reach its server: the scan goes on with the
    // installed database, and the report says so.
    const RunResult result =
        run("/scan:folder=\"" + samples + "\\\" /update /quiet /json:\"" + file("folder.json") + "\"");
    EXPECT_EQ(result.exitCode, foundNotRepaired) << result.console;
    const nlohmann::json report = json("folder.json");
    EXPECT_EQ(report["scan"]["kind"], "folder");
    EXPECT_EQ(report["scan"]["folder"], samples);
    EXPECT_NE(report["scan"]["liveUpdate"].get<std::string>().find("Unable to check for updates!"), std::string::npos);
    std::set<std::string> infected;
    for (const auto& finding : report["findings"]) {
        EXPECT_EQ(finding["kind"], "infected-file");
        infected.insert(finding["object"].get<std::string>());
    }
    EXPECT_EQ(infected, (std::set<std::string>{samples + "\\sample.txt", samples + "\\deeper\\patterned.exe"}));
}

// A window of the program is left exactly as it is, and no second one comes.
TEST_F(CommandLineRunTest, ARunningWindowIsLeftAloneAndTheRunEnds) {
    const DemoThreats threats;
    SetProgramFolder(folder.withSlash());
    testsupport::MessageBoxAnswers boxes;
    boxes.answerOthersWith(IDOK);
    ApplicationWindow application;
    TKestrumMainForm window(CommandLine::parse("Varnholt.exe"), application);
    window.showFirstTime();
    window.showPage(TKestrumMainForm::SettingsPage);
    RECT before;
    GetWindowRect(window.hwnd(), &before);

    const RunResult result = run("/scan:quick /repair /quiet /json:\"" + file("busy.json") + "\"");
    EXPECT_EQ(result.exitCode, alreadyRunning);
    EXPECT_NE(result.console.find("already running"), std::string::npos) << result.console;
    RECT after;
    GetWindowRect(window.hwnd(), &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_TRUE(IsWindowVisible(window.hwnd()));
    EXPECT_EQ(window.activePage(), TKestrumMainForm::SettingsPage);
    EXPECT_TRUE(window.idle());
    EXPECT_EQ(DemoThreats::present(), std::vector<bool>(planted, true));
    EXPECT_FALSE(fs::exists(folder.path() / "busy.json"));
    EXPECT_TRUE(boxes.calls().empty());
}

// Refused before anything is scanned: the error exit, a clear text, and the system as it
// was (threats, settings, quarantine, no report).
TEST_F(CommandLineRunTest, RefusedRunsChangeNothing) {
    const DemoThreats threats;
    folder.write("readonly.json", "old");
    SetFileAttributesA(file("readonly.json").c_str(), FILE_ATTRIBUTE_READONLY);
    const struct {
        std::string arguments;
        const char* said;
        bool withoutDatabase;
    } cases[] = {
        {"/scan:quick /repair /quiet /bogus", "Unknown argument \"/bogus\"", false},
        {"/scan:sideways /repair /quiet", "quick, full or folder=PATH", false},
        {"/scan:quick /repair /quiet /json:\"" + file("no such folder\\scan.json") + "\"", "cannot be written", false},
        {"/scan:quick /repair /quiet /report:\"" + file("readonly.json") + "\"", "cannot be written", false},
        {"/scan:quick /repair /quiet /json:\"" + file("scan.json") + "\"", "could not be loaded", true},
    };
    for (const auto& c : cases) {
        if (c.withoutDatabase)
            fs::remove(folder.path() / "Varnholt.db");
        const std::string settings = read("Varnholt.ini");
        const RunResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, errorExit) << c.arguments;
        EXPECT_NE(result.console.find(c.said), std::string::npos) << c.arguments << "\n" << result.console;
        EXPECT_EQ(read("Varnholt.ini"), settings) << c.arguments;
        EXPECT_EQ(DemoThreats::present(), std::vector<bool>(planted, true)) << c.arguments;
        EXPECT_FALSE(fs::exists(folder.path() / "Quarantine.ini")) << c.arguments;
        EXPECT_FALSE(fs::exists(folder.path() / "scan.json")) << c.arguments;
    }
    EXPECT_EQ(read("readonly.json"), "old");
    // A refused command line also shows how to write one.
    EXPECT_NE(run("/scan:quick /bogus").console.find("Exit codes:"), std::string::npos);
    SetFileAttributesA(file("readonly.json").c_str(), FILE_ATTRIBUTE_NORMAL);
}

} // namespace
