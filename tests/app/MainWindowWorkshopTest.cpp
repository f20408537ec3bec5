// The Advanced Workshop, the process manager and the Winsock tool as the main window
// holds them: made at creation, reached through the navigation, driven by name.
#include "MainWindowFixture.h"

#include "support/ChildProcess.h"
#include "support/UiPump.h"
#include "support/UiResponders.h"
#include "support/UiWindows.h"
#include "workshop/RegistryReader.h"

#include <algorithm>

namespace {

using namespace testsupport;

constexpr const char* mainKey = "Software\\Microsoft\\Internet Explorer\\Main";
constexpr const char* runKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* windowsKey = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows";

const std::string startPageLine =
    "HKCU\\Software\\Microsoft\\Internet Explorer\\Main,Start Page = http://hijacked.example/";
const std::string runLine = "HKLM\\...\\Run: [Planted Runner] C:\\nowhere\\runner.exe /quiet";
const std::string appInitLine = "AppInit_DLLs: C:\\nowhere\\hook.dll";

class MainWindowWorkshop : public MainWindowTest {
protected:
    void plantFindings() {
        workshopSystem.currentUser().setString("Start Page", "http://hijacked.example/", mainKey);
        workshopSystem.localMachine().setString("Planted Runner", "C:\\nowhere\\runner.exe /quiet", runKey);
        workshopSystem.localMachine().setString("AppInit_DLLs", "C:\\nowhere\\hook.dll", windowsKey);
    }

    // The workshop's own controls lie below its page; the main window has a "Report"
    // page and tree of its own.
    HWND workshopControl(const std::string& name) const { return requireControl(control("Advanced Workshop"), name); }
    std::vector<std::string> workshopLines() const { return listBoxItems(workshopControl("Report")); }
    int lineIndex(const std::string& text) const {
        const auto lines = workshopLines();
        const auto found = std::find(lines.begin(), lines.end(), text);
        return found == lines.end() ? -1 : static_cast<int>(found - lines.begin());
    }
    bool hasLine(const std::string& text) const { return lineIndex(text) >= 0; }
};

// The systems of the 95 family have no hosts file: the window still comes up without a
// box, and the Hosts page says so when the user opens it.
TEST_F(MainWindowWorkshop, WithoutAHostsFileTheWindowComesUpWithoutABox) {
    workshopSystem.withoutHostsFile();
    MessageBoxAnswers boxes; // a box now fails the test
    create().showFirstTime();
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_TRUE(IsWindowVisible(form->hwnd()));

    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExA(&version);
    const std::string windows = workshopSystem.folder().withSlash();
    EXPECT_EQ(windowText(workshopControl("lblHL")),
              windows + (version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS ? "hosts" : "system32\\Drivers\\etc\\hosts"));

    boxes.answer(IDOK);
    click(control("btnAdvancedWorkshop"));
    click(workshopControl("btnHosts"));
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Unable to find hosts file!");
}

TEST_F(MainWindowWorkshop, TheWorkshopPageShowsTheEmbeddedWorkshopWithItsScanRun) {
    plantFindings();
    create().showFirstTime();
    click(control("btnAdvancedWorkshop"));
    const HWND workshop = control("AdvancedForm");
    EXPECT_EQ(GetParent(workshop), control("panelAdvancedWorkshop"));
    EXPECT_TRUE(isShowing(workshop));
    EXPECT_EQ(GetWindowLongA(workshop, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);
    RECT client;
    GetClientRect(workshop, &client);
    EXPECT_EQ(client.right, 600);
    EXPECT_EQ(client.bottom, 501);
    EXPECT_TRUE(isShowing(workshopControl("Scan"))) << "the Scan page is the one shown";
    for (const std::string& line : {startPageLine, runLine, appInitLine})
        EXPECT_TRUE(hasLine(line)) << line;
    EXPECT_LT(lineIndex(startPageLine), lineIndex(runLine));
    EXPECT_LT(lineIndex(runLine), lineIndex(appInitLine));
    // The main window's own button is the one its name finds.
    EXPECT_EQ(GetParent(control("btnScan")), form->hwnd());
}

TEST_F(MainWindowWorkshop, FixRepairsTheCheckedLinesAndScansAgain) {
    plantFindings();
    create().showFirstTime();
    click(control("btnAdvancedWorkshop"));
    const HWND report = workshopControl("Report");
    for (const std::string& line : {startPageLine, runLine, appInitLine})
        toggleCheckListItem(report, lineIndex(line));
    MessageBoxAnswers answers;
    answers.answer(IDYES).answer(IDOK).answer(IDOK);
    click(workshopControl("btnFix"));

    EXPECT_EQ(answers.texts().back(),
              "Repair complete.\r\n\r\n3 item(s) repaired. They can be restored from the Quarantine page.");
    EXPECT_FALSE(RegistryReader(workshopSystem.currentUser().handle(), mainKey).hasValue("Start Page"));
    EXPECT_FALSE(RegistryReader(workshopSystem.localMachine().handle(), runKey).hasValue("Planted Runner"));
    EXPECT_EQ(RegistryReader(workshopSystem.localMachine().handle(), windowsKey).text("AppInit_DLLs"), "")
        << "AppInit_DLLs is cleared, not deleted";
    for (const std::string& line : {startPageLine, runLine, appInitLine})
        EXPECT_FALSE(hasLine(line)) << "the scan ran again: " << line;
}

// The main window's options as the workshop reads them: Mark checks every line after the
// scan, Confirm asks line by line, IncludeProcesses puts the processes into the report.
TEST_F(MainWindowWorkshop, TheMainWindowsOptionsReachTheWorkshop) {
    writeSettings("[Settings]\r\nMark=1\r\nConfirm=1\r\nIncludeProcesses=1\r\n");
    plantFindings();
    create().showFirstTime();
    click(control("btnAdvancedWorkshop"));
    const HWND report = workshopControl("Report");
    const auto lines = workshopLines();
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        EXPECT_TRUE(isCheckListItemChecked(report, i)) << lines[static_cast<std::size_t>(i)];

    MessageBoxAnswers answers;
    // The count question, the reminder; then one question per line in list order: Yes
    // for the start page and AppInit_DLLs, No for every other line.
    answers.answer(IDYES).answer(IDOK);
    for (const std::string& line : lines)
        answers.answer(line == startPageLine || line == appInitLine ? IDYES : IDNO);
    answers.answer(IDOK);
    click(workshopControl("btnFix"));
    ASSERT_EQ(answers.texts().size(), lines.size() + 3);
    const auto runQuestion = 2 + static_cast<std::size_t>(std::find(lines.begin(), lines.end(), runLine) - lines.begin());
    EXPECT_EQ(answers.texts()[runQuestion],
              "Are you sure you want to attempt repair of this item: \"" + runLine + "\" ?");
    EXPECT_FALSE(hasLine(startPageLine));
    EXPECT_TRUE(hasLine(runLine)) << "the line answered No stays";
    EXPECT_FALSE(hasLine(appInitLine));

    const std::string reportFile = (folder.path() / "workshop report.txt").string();
    DialogAnswers dialogs;
    dialogs.choose(reportFile);
    click(workshopControl("btnSaveReport"));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_TRUE(dialogs.calls()[0].options.askBeforeCreating);
    const std::string text = readFile(reportFile);
    EXPECT_EQ(text.rfind("Report generated on ", 0), 0u);
    EXPECT_NE(text.find("\r\n" + runLine + "\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n\r\nList of running processes:\r\n"), std::string::npos);
}

TEST_F(MainWindowWorkshop, ABrokenStartupShortcutIsListedAndTheScanGoesOn) {
    workshopSystem.folder().write("Startup\\Broken.lnk", "this is no shell link");
    plantFindings();
    MessageBoxAnswers noMessages;  // a fatal error would show one
    create().showFirstTime();
    click(control("btnAdvancedWorkshop"));
    EXPECT_TRUE(hasLine("Local user startup: Broken.lnk = (the shortcut could not be read)"));
    EXPECT_TRUE(hasLine(appInitLine)) << "the checks after the Startup folders ran";
    EXPECT_TRUE(IsWindow(form->hwnd()));
    EXPECT_TRUE(noMessages.texts().empty());
}

TEST_F(MainWindowWorkshop, TheHomepageIsKeptWhenTheMainWindowGoes) {
    create().showFirstTime();
    SetWindowTextA(workshopControl("editHomepage"), "http://home.example/");
    destroy();
    EXPECT_EQ(workshopSystem.placement().string("editHomepage.Text"), "http://home.example/");
    create().showFirstTime();
    EXPECT_EQ(windowText(workshopControl("editHomepage")), "http://home.example/");
}

TEST_F(MainWindowWorkshop, ActiveMonitorListsTheRunningProcessesAndKillsAChild) {
    create().showFirstTime();
    const ChildProcess child({"sleep"});
    click(control("btnActiveMonitor"));
    EXPECT_TRUE(isShowing(control("ActiveMonitoring")));
    const HWND list = control("ProcessList");
    EXPECT_EQ(GetParent(list), control("ActiveMonitoring"));
    const std::string pidText = " [PID: " + std::to_string(child.id()) + "]";
    const auto lines = listBoxItems(list);
    const auto childLine = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.size() > pidText.size() && line.compare(line.size() - pidText.size(), pidText.size(), pidText) == 0;
    });
    ASSERT_NE(childLine, lines.end()) << "the refresh lists the child started after the window";
    EXPECT_EQ(windowText(control("lblPR")), std::to_string(lines.size()) + " processes running");
    // The monitor's controls of the page stay as they were: hidden until monitoring shows them.
    EXPECT_FALSE(isVisible(control("chkAutoStartMonitor")));

    selectListBoxItem(list, static_cast<int>(childLine - lines.begin()));
    click(control("btnKill"));
    EXPECT_TRUE(child.waitForExit(5000));
    EXPECT_EQ(listBoxItems(list).size(), lines.size() - 1);
}

HWND mainWindowSeen = nullptr;
bool ownedByTheMainWindow = false;
bool mainWindowDisabled = false;

void CALLBACK closeTheWinsockTool(HWND, UINT, UINT_PTR, DWORD) {
    const HWND tool = findTopLevel("TWinsockRepairForm", "Winsock Repair Tool");
    if (!tool)
        return;
    ownedByTheMainWindow = GetWindow(tool, GW_OWNER) == mainWindowSeen;
    mainWindowDisabled = !IsWindowEnabled(mainWindowSeen);
    click(requireControl(tool, "btnExit"));
}

TEST_F(MainWindowWorkshop, WinsockRepairOpensTheToolModallyOverTheMainWindow) {
    create().showFirstTime();
    click(control("btnAdvancedWorkshop"));
    mainWindowSeen = form->hwnd();
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, closeTheWinsockTool);
    click(workshopControl("btnWinsockRepair"));
    KillTimer(nullptr, timer);
    EXPECT_TRUE(ownedByTheMainWindow);
    EXPECT_TRUE(mainWindowDisabled);
    EXPECT_TRUE(isEnabled(form->hwnd()));
    EXPECT_EQ(findTopLevel("TWinsockRepairForm"), nullptr);
}

} // namespace
