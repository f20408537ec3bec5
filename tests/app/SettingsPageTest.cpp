/*
 * Operates the settings page of a main window that lives inside the test process, mostly by
 * clicking its controls. A changed setting can land in three places, the control, the form's
 * settings record and the settings file, and the tests check which of them each action reaches.
 * Applying fills the record, while making changes permanent also writes the file. Many tests
 * destroy the window and create it again, so that what the second window shows has to come from
 * the file. Some also check the Run entry, the statistics and the window's position.
 */
#include "MainWindowFixture.h"

#include "components/ProgramFolder.h"
#include "settings/DayCount.h"
#include "settings/IniFile.h"
#include "settings/RunEntry.h"
#include "settings/RunEntryRegistry.h"
#include "settings/SettingsFile.h"
#include "support/UiResponders.h"
#include "support/UiWindows.h"

#include <cstdlib>
#include <filesystem>

namespace {

using testsupport::click;
using testsupport::isChecked;
using testsupport::windowText;

// A null module means the executable of the current process. The window runs inside the test
// process, so this is the path that the Run entry has to hold.
std::string runningExecutable() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

// The line end is part of the search, so "SkipNonEXE=1" does not match a line such as
// "SkipNonEXE=10".
bool settingsFileHolds(const std::string& text, const std::string& line) {
    return text.find(line + "\r\n") != std::string::npos;
}

TEST_F(MainWindowTest, APermanentChangeSurvivesARestart) {
    create().showFirstTime();
    click(control("btnSettings"));
    click(control("chkSkipNonEXE"));
    {
        // Has to exist before the click, because the click does not return until the message boxes
        // have been answered. The answers are given in order: Yes to the question, then OK to the
        // confirmation.
        testsupport::MessageBoxAnswers answers;
        answers.answer(IDYES).answer(IDOK);
        click(control("btnMakeChangesPermanent"));
        EXPECT_EQ(answers.texts(), (std::vector<std::string>{"Are you sure you want to make these changes permanent?",
                                                             "Changes have been saved successfully!"}));
        // An ASSERT, because the lines below index into the calls and must not run with fewer than
        // two.
        ASSERT_EQ(answers.calls().size(), 2u);
        EXPECT_EQ(answers.calls()[0].caption, "Confirm");
        EXPECT_EQ(answers.calls()[0].flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
        EXPECT_EQ(answers.calls()[1].caption, "Information");
    }
    EXPECT_TRUE(settingsFileHolds(settingsText(), "SkipNonEXE=1"));
    destroy();
    create().showFirstTime();
    EXPECT_TRUE(isChecked(control("chkSkipNonEXE")));
    EXPECT_TRUE(form->settings().SkipNonEXE);
}

TEST_F(MainWindowTest, AnsweringNoChangesNeitherRecordNorFile) {
    create().showFirstTime();
    click(control("btnSettings"));
    // Taken after the page is open, so only the changed box and the refused question lie between
    // the two readings of the file.
    const std::string fileBefore = settingsText();
    click(control("chkPermanentErase"));
    testsupport::MessageBoxAnswers answers;
    answers.answer(IDNO);
    click(control("btnMakeChangesPermanent"));
    EXPECT_EQ(answers.calls().size(), 1u);
    EXPECT_FALSE(form->settings().PermanentErase);
    EXPECT_EQ(settingsText(), fileBefore);
}

TEST_F(MainWindowTest, ApplyingWarnsOnceWhenTheVirusScannerChanges) {
    create().showFirstTime();
    click(control("btnSettings"));
    // A second, ordinary setting changes in the same step, which shows that both are applied
    // although just the scanner calls for a restart.
    click(control("chkMark"));
    click(control("chkEnableVirusScanner"));
    {
        testsupport::MessageBoxAnswers answers;
        // Answers whatever boxes appear, so the comparison of the texts decides whether there were
        // exactly two and in which order.
        answers.answerOthersWith(IDOK);
        click(control("btnApplyChanges"));
        EXPECT_EQ(answers.texts(),
                  (std::vector<std::string>{"You will need to restart the application for the new changes to take effect!",
                                            "Changes have been applied successfully!"}));
        ASSERT_EQ(answers.calls().size(), 2u);
        EXPECT_EQ(answers.calls()[0].caption, "Important");
        EXPECT_EQ(answers.calls()[1].caption, "Information");
    }
    EXPECT_TRUE(form->settings().EnableVirusScanner);
    EXPECT_TRUE(form->settings().Mark);
    {
        // Nothing has changed since the first click: the record already holds the new scanner
        // setting, so the restart warning is absent and one answer is enough.
        testsupport::MessageBoxAnswers answers;
        answers.answer(IDOK);
        click(control("btnApplyChanges"));
        EXPECT_EQ(answers.texts(), (std::vector<std::string>{"Changes have been applied successfully!"}));
    }
    // Applied is not saved.
    EXPECT_EQ(settingsText().find("EnableVirusScanner"), std::string::npos);
}

TEST_F(MainWindowTest, ApplyingTakesEveryKindOfControl) {
    create().showFirstTime();
    click(control("btnSettings"));
    TSettingsPage& page = form->settingsPage();
    // The indexes count from 0 and the record takes the text of the item: day 6 is "Sunday" in a
    // list that begins with Monday, and minute 5 is "05" with its leading zero.
    testsupport::selectComboItem(control("comboDay"), 6);
    testsupport::selectComboItem(control("comboHour"), 23);
    testsupport::selectComboItem(control("comboMin"), 5);
    testsupport::selectComboItem(control("comboPerform"), 1);
    page.DefaultSearchPage.setText("http://search.example/");
    // This setting is taken from the state of the timer itself and not from a box on the page.
    form->scheduleTimer().setEnabled(true);
    click(control("chkEnableActiveMonitor"));
    // Starts as true, so it can only end up false if the callback really ran and was given the new
    // state. The box was checked before the click above, which is why one click switches
    // monitoring off.
    bool monitorWanted = true;
    page.applyActiveMonitor = [&](bool enabled) { monitorWanted = enabled; };
    page.ApplySettings();
    const SettingsRecord& settings = form->settings();
    EXPECT_EQ(settings.Day, "Sunday");
    EXPECT_EQ(settings.Hour, "23");
    EXPECT_EQ(settings.Minute, "05");
    EXPECT_EQ(settings.Perform, "Full scan");
    EXPECT_EQ(settings.DefaultSearchPage, "http://search.example/");
    EXPECT_TRUE(settings.ScheduleTimerEnabled);
    EXPECT_FALSE(settings.EnableActiveMonitor);
    EXPECT_FALSE(monitorWanted);
}

TEST_F(MainWindowTest, LoadedSettingsAreShownInTheControls) {
    writeSettings("[Settings]\r\nMinimizeToTray=0\r\nFullReport=1\r\nDay=Friday\r\nHour=07\r\nMinute=30\r\n"
                  "Perform=Full scan\r\nDefaultSearchAssistant=http://assist.example/\r\nScheduleTimerEnabled=1");
    create().showFirstTime();
    EXPECT_FALSE(isChecked(control("chkMinimize")));
    EXPECT_TRUE(isChecked(control("chkFullReport")));
    EXPECT_TRUE(isChecked(control("chkQuarantine"))); // absent: its default
    EXPECT_EQ(windowText(control("DefaultSearchAssistant")), "http://assist.example/");
    TSettingsPage& page = form->settingsPage();
    // Reads the text at the selected index, so the test depends on the value shown and not on its
    // place in the list.
    EXPECT_EQ(page.comboDay.item(page.comboDay.itemIndex()), "Friday");
    EXPECT_EQ(page.comboHour.item(page.comboHour.itemIndex()), "07");
    EXPECT_EQ(page.comboMin.item(page.comboMin.itemIndex()), "30");
    EXPECT_EQ(page.comboPerform.item(page.comboPerform.itemIndex()), "Full scan");
    EXPECT_EQ(windowText(control("lblDay")), "Scan on:");
    EXPECT_EQ(windowText(control("lblPerform")), "Do a:");
    // ScheduleTimerEnabled switches the timer on, then the scheduler's box (EnableScheduler,
    // absent: off) has the last word.
    EXPECT_FALSE(form->scheduleTimer().enabled());
}

TEST_F(MainWindowTest, StartWithWindowsWritesTheRunEntryAndTheFileAtOnce) {
    // Starts without a Run value, so the one found after the click must come from that click.
    setRunValue(std::nullopt);
    create().showFirstTime();
    click(control("btnSettings"));
    click(control("chkStartup"));
    // No apply or save button is pressed: this box acts on the registry and the file with each
    // click, unlike the other settings here.
    EXPECT_EQ(runValue(), runEntryData(runningExecutable()));
    EXPECT_TRUE(settingsFileHolds(settingsText(), "StartWithWindows=1"));
    click(control("chkStartup"));
    EXPECT_EQ(runValue(), std::nullopt);
    EXPECT_TRUE(settingsFileHolds(settingsText(), "StartWithWindows=0"));

    // The box is off at this point, so the next click switches it on and meets a value with
    // another path.
    setRunValue("C:\\Elsewhere\\Varnholt.exe /s");
    click(control("chkStartup"));
    EXPECT_EQ(runValue(), "C:\\Elsewhere\\Varnholt.exe /s"); // an existing value stays as it is
}

// Run by the test below in a copy of this executable that lies in a folder with a space.
TEST(RunEntryChild, WritesTheRunEntry) {
    // In an ordinary run of all tests this one is included too; the variable keeps it from writing
    // a Run entry there.
    if (!std::getenv("VARNHOLT_RUN_ENTRY_CHILD"))
        GTEST_SKIP() << "only as the child of the test below";
    createRunEntry();
}

// The entry names the executable that is running, so a path with a space needs a second process:
// the test copies its own executable to such a folder and runs just the child test in it.
TEST_F(MainWindowTest, TheRunEntryOfAFolderWithASpaceIsQuoted) {
    setRunValue(std::nullopt);
    const std::filesystem::path copy = folder.path() / "Program Files" / "Varnholt Test" / "Varnholt.exe";
    std::filesystem::create_directories(copy.parent_path());
    std::filesystem::copy_file(runningExecutable(), copy);
    SetEnvironmentVariableA("VARNHOLT_RUN_ENTRY_CHILD", "1");
    std::string commandLine = "\"" + copy.string() + "\" --gtest_filter=RunEntryChild.*";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    ASSERT_TRUE(CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                               nullptr, &startup, &child));
    // The child already has its own copy of the environment. Removing the variable here keeps it
    // away from later tests and processes.
    SetEnvironmentVariableA("VARNHOLT_RUN_ENTRY_CHILD", nullptr);
    // The entry is written by the other process, so it is read only after that process has ended
    // or 30 seconds have passed.
    WaitForSingleObject(child.hProcess, 30000);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    EXPECT_EQ(runValue(), "\"" + copy.string() + "\" /s");
}

TEST_F(MainWindowTest, StatisticsAreShownAtCreationAndWrittenAtDestruction) {
    writeSettings("[General]\r\nTotalScans=1234\r\nObjectsRemoved=5\r\nObjectsQuarantined=1000000\r\n"
                  "ObjectsIgnored=0\r\nLastScanPerformed=-1");
    create().showFirstTime();
    // The separator depends on the user's regional settings, so the expected texts are built with
    // it: 1234 becomes "1", the separator and "234".
    const std::string thousands = userThousandsSeparator();
    EXPECT_EQ(windowText(control("lblTotalScans")), "1" + thousands + "234");
    EXPECT_EQ(windowText(control("lblObjectsRemoved")), "5");
    EXPECT_EQ(windowText(control("lblObjectsQuarantined")), "1" + thousands + "000" + thousands + "000");
    EXPECT_EQ(windowText(control("lblLastSystemScan")), "Never");

    // What a scan does to the record.
    const double scanStart = dayCountOf({2006, 3, 14, 15, 9, 26});
    // Changes the record directly, without running a scan. The 1234 from the file becomes 1235,
    // which destroy() then has to write.
    form->statistics().TotalScans += 1;
    form->statistics().LastScanPerformed = scanStart;
    form->ShowStatistics();
    destroy();
    {
        const IniFile file(ProgramFolder() + "Varnholt.ini");
        EXPECT_EQ(file.readInteger("General", "TotalScans", 0), 1235);
        // The file holds the day count with the user's decimal separator, and the second window
        // must turn the same text back into the date.
        EXPECT_EQ(file.readString("General", "LastScanPerformed", ""),
                  formatDayCount(scanStart, userDecimalSeparator()));
    }
    create().showFirstTime();
    EXPECT_EQ(windowText(control("lblLastSystemScan")), formatUserDateTime(scanStart));
    EXPECT_NE(windowText(control("lblLastSystemScan")), "Never");
}

// A count that is not a number shows as 0 and an unreadable date as "Never". Destroying the window
// then replaces "soon" with -1, the stored form of "Never".
TEST_F(MainWindowTest, UnreadableStatisticsShowTheDesignValues) {
    writeSettings("[General]\r\nTotalScans=many\r\nLastScanPerformed=soon");
    create().showFirstTime();
    EXPECT_EQ(windowText(control("lblTotalScans")), "0");
    EXPECT_EQ(windowText(control("lblLastSystemScan")), "Never");
    destroy();
    const IniFile file(ProgramFolder() + "Varnholt.ini");
    EXPECT_EQ(file.readString("General", "LastScanPerformed", ""), "-1");
}

TEST_F(MainWindowTest, ThePlacementStoreKeepsPositionAndStoredBoxes) {
    // The window is not shown yet: in both rounds the box is registered with the store between
    // creation and the first showing.
    create();
    ui::CheckBox autoStart(form->page(TKestrumMainForm::ActiveMonitoringPage), "chkAutoStartMonitor",
                           "Start with the program", {10, 10, 200, 17});
    form->formPlacement().storeCheckBox("chkAutoStartMonitor.Checked", autoStart);
    form->showFirstTime();
    autoStart.setChecked(true);
    // SWP_NOSIZE makes the two zeros for width and height irrelevant, so the window only moves to
    // 31, 42.
    SetWindowPos(form->hwnd(), nullptr, 31, 42, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    destroy();
    EXPECT_TRUE(settingsFileHolds(settingsText(), "chkAutoStartMonitor.Checked=1"));

    create();
    ui::CheckBox restored(form->page(TKestrumMainForm::ActiveMonitoringPage), "chkAutoStartMonitor",
                          "Start with the program", {10, 10, 200, 17});
    form->formPlacement().storeCheckBox("chkAutoStartMonitor.Checked", restored);
    form->showFirstTime();
    EXPECT_TRUE(restored.checked());
    RECT place;
    GetWindowRect(form->hwnd(), &place);
    EXPECT_EQ(place.left, 31);
    EXPECT_EQ(place.top, 42);
}

TEST_F(MainWindowTest, APlaceOffTheScreenIsNotRestored) {
    // The top alone would be a usable position; the left edge puts the window out of sight.
    writeSettings("[Settings]\r\nMainFormLeft=-5000\r\nMainFormTop=20");
    create().showFirstTime();
    RECT place;
    GetWindowRect(form->hwnd(), &place);
    EXPECT_GE(place.left, 0);
}

} // namespace
