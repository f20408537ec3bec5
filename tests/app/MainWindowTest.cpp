#include "MainWindowFixture.h"

#include "protection/BootScan.h"
#include "support/UiPump.h"
#include "support/UiResponders.h"
#include "support/UiWindows.h"
#include "system/SystemTools.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using testsupport::click;
using testsupport::isShowing;
using testsupport::windowText;

TEST_F(MainWindowTest, IsABorderlessWindowOfItsClassAndSize) {
    create().showFirstTime();
    EXPECT_EQ(testsupport::findTopLevel("TKestrumMainForm"), form->hwnd());
    EXPECT_EQ(windowText(form->hwnd()), "KestrumMainForm");
    RECT client;
    GetClientRect(form->hwnd(), &client);
    EXPECT_EQ(client.right, 804);
    EXPECT_EQ(client.bottom, 602);
    const LONG style = GetWindowLongA(form->hwnd(), GWL_STYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME), 0);
    // The task bar shows the program under its title.
    EXPECT_EQ(GetWindow(form->hwnd(), GW_OWNER), application->hwnd());
    EXPECT_EQ(windowText(application->hwnd()), "Varnholt");
    EXPECT_EQ(windowText(control("lblStatus")), "Scan Your Computer");
    EXPECT_TRUE(isShowing(control("ScanNow")));
}

TEST_F(MainWindowTest, EveryNavigationShowsItsPageAndTitle) {
    struct Step {
        const char* button;
        const char* page;
        const char* title;
    };
    // The Update page keeps the title of the page before it.
    const Step steps[] = {
        {"btnSettings", "Settings", "Settings"},
        {"btnQuarantinedObjects", "Quarantine", "Quarantined Objects"},
        {"btnActiveMonitor", "ActiveMonitoring", "Active Monitor"},
        {"btnViewIgnoredObjects", "IgnoreList", "Ignored Objects"},
        {"btnLiveUpdate", "Update", "Ignored Objects"},
        {"btnAdvancedWorkshop", "Advanced Workshop", "Advanced Features"},
        {"btnLiveUpdate", "Update", "Advanced Features"},
        {"btnScan", "ScanNow", "Scan Your Computer"},
        {"imgColumnFooter", "About", "About"},
    };
    create().showFirstTime();
    for (const Step& step : steps) {
        click(control(step.button));
        EXPECT_TRUE(isShowing(control(step.page))) << step.button;
        EXPECT_EQ(windowText(control("lblStatus")), step.title) << step.button;
    }
}

TEST_F(MainWindowTest, PagesReachedByOtherPartsHaveTheirTitles) {
    struct Step {
        int page;
        const char* name;
        const char* title;
    };
    const Step steps[] = {
        {TKestrumMainForm::DetailsPage, "Details", "Database Information"},
        {TKestrumMainForm::ReportPage, "Report", "Database Information"}, // unchanged
        {TKestrumMainForm::ScanningPage, "Scanning", "Scan Your Computer"},
        {TKestrumMainForm::AboutPage, "About", "About"},
        {TKestrumMainForm::RepairingPage, "Repairing", "Scan Your Computer"},
    };
    create().showFirstTime();
    for (const Step& step : steps) {
        form->showPage(step.page);
        EXPECT_TRUE(isShowing(control(step.name))) << step.name;
        EXPECT_EQ(windowText(control("lblStatus")), step.title) << step.name;
    }
    form->lblDetailsClick();
    EXPECT_EQ(form->activePage(), TKestrumMainForm::DetailsPage);
    form->imgOpenQuarantineClick();
    EXPECT_EQ(form->activePage(), TKestrumMainForm::QuarantinePage);
    form->StatusBtnClick();
    EXPECT_EQ(form->activePage(), TKestrumMainForm::ScanNowPage);
}

TEST_F(MainWindowTest, EveryPageChangeAppliesTheSettingsAgain) {
    create().showFirstTime();
    int messengerHandlerRuns = 0;
    form->settingsPage().chkBlockIP2IP.onClick = [&] { ++messengerHandlerRuns; };
    for (int i = 0; i < 3; ++i) {
        click(control("btnSettings"));
        click(control("btnScan"));
    }
    EXPECT_EQ(messengerHandlerRuns, 6);
}

TEST_F(MainWindowTest, TheSwitchSMinimisesToTheTray) {
    create("Varnholt.exe /s").showFirstTime();
    EXPECT_FALSE(IsWindowVisible(form->hwnd()));
    EXPECT_TRUE(IsIconic(application->hwnd()));
    EXPECT_TRUE(form->trayIcon().active());
    EXPECT_FALSE(IsWindowVisible(application->hwnd())); // no task-bar button

    SendMessageA(form->trayIcon().callbackWindow(), ui::TrayIcon::callbackMessage, 1, WM_LBUTTONUP);
    EXPECT_FALSE(form->trayIcon().active());
    EXPECT_FALSE(IsIconic(application->hwnd()));
    EXPECT_TRUE(IsWindowVisible(form->hwnd()));
}

TEST_F(MainWindowTest, WithoutTheTrayMinimisingKeepsTheTaskbarButton) {
    writeSettings("[Settings]\r\nMinimizeToTray=0");
    create("Varnholt.exe /s").showFirstTime();
    EXPECT_FALSE(IsWindowVisible(form->hwnd()));
    EXPECT_TRUE(IsIconic(application->hwnd()));
    EXPECT_FALSE(form->trayIcon().active());
    EXPECT_TRUE(IsWindowVisible(application->hwnd()));
}

TEST_F(MainWindowTest, OtherCommandLinesStartNormally) {
    for (const char* line : {"Varnholt.exe", "Varnholt.exe /FULL", "Varnholt.exe -x /s"}) {
        create(line).showFirstTime();
        EXPECT_TRUE(IsWindowVisible(form->hwnd())) << line;
        EXPECT_FALSE(IsIconic(application->hwnd())) << line;
        destroy();
    }
    create("Varnholt.exe /s /full").showFirstTime(); // the task-bar window only, no tray
    EXPECT_TRUE(IsIconic(application->hwnd()));
    EXPECT_FALSE(form->trayIcon().active());
}

// The Winlogon values the boot-time scan changes, kept aside while a test runs.
class WinlogonShell {
public:
    static constexpr const char* key = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
    WinlogonShell() : shell_(read("Shell")), oldShell_(read("oldShell")) {}
    ~WinlogonShell() {
        write("Shell", shell_);
        write("oldShell", oldShell_);
    }
    static std::optional<std::string> read(const char* name) {
        HKEY winlogon;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_QUERY_VALUE, &winlogon) != ERROR_SUCCESS)
            return std::nullopt;
        char data[512] = {};
        DWORD size = sizeof data - 1;
        const bool found =
            RegQueryValueExA(winlogon, name, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size) == ERROR_SUCCESS;
        RegCloseKey(winlogon);
        return found ? std::optional<std::string>(data) : std::nullopt;
    }
    static void write(const char* name, const std::optional<std::string>& data) {
        HKEY winlogon;
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &winlogon, nullptr) !=
            ERROR_SUCCESS)
            return;
        if (data)
            RegSetValueExA(winlogon, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data->c_str()),
                           static_cast<DWORD>(data->size() + 1));
        else
            RegDeleteValueA(winlogon, name);
        RegCloseKey(winlogon);
    }

private:
    std::optional<std::string> shell_;
    std::optional<std::string> oldShell_;
};

bool radioChecked(HWND button) { return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// The next logon after the user accepted the boot-time scan: the program is the shell,
// with no task bar and no tray, and the user is to see a scan and repair its findings.
TEST_F(MainWindowTest, TheBootScanStartShowsTheWindowRunsAQuickScanAndStartsExplorerAtTheEnd) {
    WinlogonShell kept;
    WinlogonShell::write("Shell", "explorer.exe");
    WinlogonShell::write("oldShell", std::nullopt);
    ScheduleBootScan();
    const std::string scheduled = WinlogonShell::read("Shell").value_or("");
    ASSERT_TRUE(scheduled.ends_with("\" /scanboot")) << scheduled;

    testsupport::MessageBoxAnswers boxes;
    boxes.answerOthersWith(IDOK);
    std::vector<std::string> opened;
    create(scheduled);
    form->shellOpen = [&](const std::string& target) { opened.push_back(target); };
    form->showFirstTime();
    EXPECT_EQ(WinlogonShell::read("Shell"), "explorer.exe");
    EXPECT_EQ(WinlogonShell::read("oldShell"), std::nullopt);
    EXPECT_TRUE(IsWindowVisible(form->hwnd()));
    EXPECT_FALSE(IsIconic(application->hwnd()));
    EXPECT_FALSE(form->trayIcon().active());

    testsupport::waitFor([&] { return !boxes.calls().empty(); }, "the boot-time scan");
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Congratulations, no spyware was found on your computer!"});
    EXPECT_EQ(form->statistics().TotalScans, 1);
    EXPECT_TRUE(radioChecked(testsupport::requireControl(form->page(TKestrumMainForm::ScanNowPage).hwnd(), "chkQuick")));
    EXPECT_TRUE(IsWindowVisible(form->hwnd()));
    EXPECT_TRUE(opened.empty()) << "Explorer comes when the program ends";
    destroy();
    EXPECT_EQ(opened, std::vector<std::string>{SystemToolPath("explorer.exe")});
}

TEST_F(MainWindowTest, AFatalErrorAfterTheBootScanStartStartsExplorerOnce) {
    WinlogonShell kept;
    testsupport::MessageBoxAnswers boxes;
    boxes.answer(IDOK);
    std::vector<std::string> opened;
    create("Varnholt.exe /scanboot");
    form->shellOpen = [&](const std::string& target) { opened.push_back(target); };
    form->startFullScan = [] { throw std::runtime_error("Invalid database line"); };
    form->showFirstTime();
    SendMessageA(form->hwnd(), WM_USER + 1, 0, 0);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].caption, "Fatal Error");
    EXPECT_EQ(opened, std::vector<std::string>{SystemToolPath("explorer.exe")});
    destroy();
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(MainWindowTest, FullStartsOneFullScanAfterTheFirstShow) {
    // Timer1 runs from the window's creation and waits for the end of the first show;
    // its tick switches it off.
    create("Varnholt.exe /full");
    int scans = 0;
    form->startFullScan = [&] { ++scans; };
    EXPECT_TRUE(form->fullScanTimer().enabled());
    form->showFirstTime();
    EXPECT_EQ(scans, 0);
    testsupport::waitFor([&] { return scans > 0; }, "the full scan of \"/full\"");
    EXPECT_EQ(scans, 1);
    EXPECT_FALSE(form->fullScanTimer().enabled());

    destroy();
    create("Varnholt.exe");
    form->startFullScan = [&] { ++scans; };
    form->showFirstTime();
    testsupport::waitFor([&] { return !form->fullScanTimer().enabled(); }, "Timer1's tick");
    EXPECT_EQ(scans, 1);
}

// Without a network the maker's page cannot be reached: the help page of the program
// folder can, unless the settings name a support page.
TEST_F(MainWindowTest, HelpOpensTheProgramFoldersPageOrTheSupportPageSet) {
    const struct {
        const char* settings;
        std::string opened;
    } cases[] = {
        {"", folder.withSlash() + "Help.html"},
        {"[Update]\r\nSupportPage=", folder.withSlash() + "Help.html"},
        {"[Update]\r\nSupportPage=http://support.example.org/help/", "http://support.example.org/help/"},
    };
    for (const auto& c : cases) {
        writeSettings(c.settings);
        create().showFirstTime();
        std::vector<std::string> opened;
        form->shellOpen = [&](const std::string& target) { opened.push_back(target); };
        click(control("btnHelp"));
        EXPECT_EQ(opened, std::vector<std::string>{c.opened}) << c.settings;
        destroy();
    }
}

TEST_F(MainWindowTest, TheProgramFolderHoldsAHelpPageThatNeedsNoScripts) {
    const char* dist = std::getenv("VARNHOLT_DIST");
    ASSERT_NE(dist, nullptr);
    const std::string page = testsupport::readFile(std::filesystem::path(dist) / "Help.html");
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page.find("<script"), std::string::npos);
    for (const char* topic : {"Quarantine", "Ignore list", "Advanced Workshop", "Winsock", "Live Update",
                              "command line"})
        EXPECT_NE(page.find(topic), std::string::npos) << topic;
}

TEST_F(MainWindowTest, TheEndOfTheSessionClosesTheWindow) {
    create().showFirstTime();
    SendMessageA(form->hwnd(), WM_ENDSESSION, FALSE, 0);
    EXPECT_TRUE(IsWindow(form->hwnd()));
    SendMessageA(form->hwnd(), WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(form->hwnd(), nullptr);
    EXPECT_NE(settingsText().find("TotalScans=0"), std::string::npos); // the statistics were written
}

TEST_F(MainWindowTest, AnUnhandledErrorIsShownAsFatalAndEndsTheProgram) {
    create().showFirstTime();
    form->startFullScan = [] { throw std::runtime_error("Invalid database line"); };
    testsupport::MessageBoxAnswers answers;
    answers.answer(IDOK);
    SendMessageA(form->hwnd(), WM_USER + 1, 0, 0);
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text,
              "An error has occured in Varnholt. Please report this back to us for further investigation and please "
              "also provide the error message shown below: \r\n\r\nInvalid database line");
    EXPECT_EQ(answers.calls()[0].caption, "Fatal Error");
    EXPECT_EQ(answers.calls()[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    MSG quit;
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(MainWindowTest, DraggingTheHeaderWithTheLeftButtonMovesTheWindow) {
    create().showFirstTime();
    HWND header = control("Image2");
    RECT before;
    GetWindowRect(form->hwnd(), &before);
    // Mouse messages carry the pointer relative to the header where it is at the time.
    POINT start{10, 10};
    ClientToScreen(header, &start);
    const auto send = [&](UINT message, WPARAM keys, int dx, int dy) {
        POINT at{start.x + dx, start.y + dy};
        ScreenToClient(header, &at);
        SendMessageA(header, message, keys, MAKELPARAM(at.x, at.y));
    };
    const auto position = [&] {
        RECT now;
        GetWindowRect(form->hwnd(), &now);
        return POINT{now.left - before.left, now.top - before.top};
    };

    send(WM_RBUTTONDOWN, MK_RBUTTON, 0, 0);
    send(WM_MOUSEMOVE, MK_RBUTTON, 30, 20);
    send(WM_RBUTTONUP, 0, 30, 20);
    EXPECT_EQ(position().x, 0);
    EXPECT_EQ(position().y, 0);

    send(WM_LBUTTONDOWN, MK_LBUTTON, 0, 0);
    send(WM_MOUSEMOVE, MK_LBUTTON, 50, 30);
    EXPECT_EQ(position().x, 50);
    EXPECT_EQ(position().y, 30);
    send(WM_LBUTTONUP, 0, 40, 45);
    EXPECT_EQ(position().x, 40);
    EXPECT_EQ(position().y, 45);
    send(WM_MOUSEMOVE, 0, 90, 90); // no longer dragging
    EXPECT_EQ(position().x, 40);
}

TEST_F(MainWindowTest, TheCloseButtonEndsTheProgram) {
    create().showFirstTime();
    click(control("btnClose"));
    EXPECT_EQ(form->hwnd(), nullptr);
    MSG quit;
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

} // namespace
