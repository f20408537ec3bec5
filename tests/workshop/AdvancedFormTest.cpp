#include "WorkshopWindowFixture.h"

#include "components/WindowsFamily.h"
#include "support/UiResponders.h"
#include "support/UiWindows.h"
#include "system/SystemQueries.h"
#include "ui/Form.h"
#include "ui/Panel.h"
#include "workshop/ConfigurationTexts.h"
#include "workshop/RegistryReader.h"

namespace {

using namespace testsupport;

constexpr const char* mainKey = "Software\\Microsoft\\Internet Explorer\\Main";

TEST_F(WorkshopWindowTest, ShowingVisitsEveryPageAndEndsOnTheScan) {
    sandbox.currentUser().setString("Start Page", "http://hijacked.example/", mainKey);
    showForm();
    EXPECT_EQ(form->activePage(), TAdvancedForm::ScanPage);
    EXPECT_EQ(reportLines(), std::vector<std::string>{
                                 "HKCU\\Software\\Microsoft\\Internet Explorer\\Main,Start Page = http://hijacked.example/"});
    EXPECT_EQ(windowText(form->hostsPage().lblHL.hwnd()), hostsPath);
    EXPECT_EQ(listBoxItems(form->hostsPage().HostsList.hwnd()),
              (std::vector<std::string>{"127.0.0.1 localhost", "#127.0.0.1 ads.example"}));
    const auto processes = listBoxItems(form->processPage().ProcessList.hwnd());
    ASSERT_GE(processes.size(), 1u);
    if (IsWin2000OrLater()) {
        ASSERT_GE(processes.size(), 2u);
        EXPECT_EQ(processes[0], "System [PID: 0]");
        EXPECT_EQ(processes[1], "System Idle Process [PID: 4]");
    }
    EXPECT_EQ(windowText(form->processPage().lblPR.hwnd()), std::to_string(processes.size()) + " processes running");
}

TEST_F(WorkshopWindowTest, MarkSettingChecksEveryLineAfterTheScan) {
    sandbox.currentUser().setString("Search Bar", "a", mainKey);
    sandbox.currentUser().setString("Window Title", "b", mainKey);
    for (const bool mark : {true, false}) {
        settings.Mark = mark;
        showForm();
        const HWND report = form->scanPage().Report.hwnd();
        ASSERT_EQ(listBoxItems(report).size(), 2u);
        EXPECT_EQ(isCheckListItemChecked(report, 0), mark);
        EXPECT_EQ(isCheckListItemChecked(report, 1), mark);
    }
}

TEST_F(WorkshopWindowTest, StartPageIsComparedWithTheStoredHomepage) {
    sandbox.currentUser().setString("Start Page", "http://home.example/", mainKey);
    showForm();
    EXPECT_EQ(reportLines().size(), 1u);
    form->configurationPage().editHomepage.setText("http://home.example/");
    form.reset();  // the window keeps the text
    EXPECT_EQ(RegistryReader(HKEY_CURRENT_USER, placement.subkey()).text("editHomepage.Text"), "http://home.example/");
    showForm();
    EXPECT_EQ(windowText(form->configurationPage().editHomepage.hwnd()), "http://home.example/");
    EXPECT_TRUE(reportLines().empty());
}

TEST_F(WorkshopWindowTest, PageButtonsShowTheirPagesAndProcessOpensNoPage) {
    showForm();
    const HWND window = form->hwnd();
    click(requireControl(window, "btnHosts"));
    EXPECT_EQ(form->activePage(), TAdvancedForm::HostsPage);
    click(requireControl(window, "btnConfig"));
    EXPECT_EQ(form->activePage(), TAdvancedForm::ConfigurationPage);
    sandbox.currentUser().setString("Search Bar", "new", mainKey);
    click(requireControl(window, "btnScan"));
    EXPECT_EQ(form->activePage(), TAdvancedForm::ScanPage);
    EXPECT_EQ(reportLines().size(), 1u) << "the Scan page scans when it is shown";
}

// Windows 95, 98 and ME have no "taskmgr.exe": the button says so (in Windows 98 mode;
// on NT it starts Task Manager, a window this test leaves alone).
TEST_F(WorkshopWindowTest, ProcessButtonSaysThatThe95FamilyHasNoTaskManager) {
    if (IsNtFamily())
        GTEST_SKIP() << "Task Manager exists here";
    showForm();
    MessageBoxAnswers boxes;
    boxes.answer(IDOK);
    click(requireControl(form->hwnd(), "btnProcess"));
    ASSERT_EQ(boxes.texts(), std::vector<std::string>{NtOnlyFeatureText});
    EXPECT_EQ(boxes.calls()[0].caption, "Warning");
}

TEST_F(WorkshopWindowTest, WinsockButtonOpensTheRepairToolOverTheWindow) {
    HWND ownerSeen = nullptr;
    openWinsockRepair = [&](HWND owner) { ownerSeen = owner; };
    showForm();
    click(requireControl(form->hwnd(), "btnWinsockRepair"));
    EXPECT_EQ(ownerSeen, form->hwnd());
}

TEST_F(WorkshopWindowTest, EmbeddedWindowKeepsTheHomepageWhenItsParentGoesFirst) {
    auto host = std::make_unique<ui::Form>(
        ui::FormOptions{.className = "WorkshopTestHost", .caption = "workshop host", .clientWidth = 600, .clientHeight = 501});
    ui::Panel panel(*host, "panelAdvancedWorkshop", {0, 0, 600, 501});
    makeForm().embedIn(panel);
    form->configurationPage().editHomepage.setText("http://kept.example/");
    DestroyWindow(host->hwnd());
    form.reset();
    EXPECT_EQ(RegistryReader(HKEY_CURRENT_USER, placement.subkey()).text("editHomepage.Text"), "http://kept.example/");
}

TEST_F(WorkshopWindowTest, EmbeddedWindowFillsThePanelWithButtonsUnderTheNotebook) {
    ui::Form host({.className = "WorkshopTestHost", .caption = "workshop host", .clientWidth = 600, .clientHeight = 501});
    ui::Panel panel(host, "panelAdvancedWorkshop", {0, 0, 600, 501});
    makeForm().embedIn(panel);
    const HWND window = form->hwnd();
    EXPECT_EQ(GetParent(window), panel.hwnd());
    EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_CHILD);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 600);
    EXPECT_EQ(client.bottom, 501);
    RECT whole;
    RECT notebook;
    RECT button;
    GetWindowRect(window, &whole);
    GetWindowRect(requireControl(window, "Notebook"), &notebook);
    for (const char* name : {"btnScan", "btnProcess", "btnHosts", "btnWinsockRepair", "btnConfig"}) {
        GetWindowRect(requireControl(window, name), &button);
        EXPECT_EQ(button.top - notebook.bottom, 10) << name;
        EXPECT_LE(button.bottom, whole.bottom) << name;
    }
    RECT page;
    GetWindowRect(requireControl(window, "Configuration"), &page);
    GetWindowRect(requireControl(window, "btnSelect"), &button);
    EXPECT_EQ(page.right - button.left, 232);
    EXPECT_EQ(form->activePage(), TAdvancedForm::ScanPage);
}

} // namespace
