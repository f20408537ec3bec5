#include "remediation/RepairFixture.h"

#include "findings/ReportPage.h"
#include "remediation/Quarantine/QuarantinePage.h"
#include "remediation/RegistrySnapshot.h"
#include "remediation/Repair/RepairPage.h"
#include "support/ChildProcess.h"
#include "support/UiResponders.h"
#include "support/UiWindows.h"
#include "ui/Notebook.h"

#include <filesystem>

namespace repairtests {
namespace {

namespace fs = std::filesystem;
using testsupport::readFile;

enum Page { startPage, quarantinePage, reportPage, repairingPage };

ui::FormOptions mainWindowOptions() {
    ui::FormOptions options;
    options.className = "VarnholtRepairPageTests";
    options.caption = "Repair page tests";
    options.clientWidth = 600;
    options.clientHeight = 501;
    return options;
}

// The pages the repair touches, on a window of their own, wired as the main window
// wires them.
class RepairPageTest : public RepairFixture {
protected:
    RepairPageTest() {
        window_.show();
        notebook_.setActivePage(reportPage);
    }

    RepairPage::Callbacks callbacks() {
        RepairPage::Callbacks wiring;
        wiring.showRepairingPage = [this] { notebook_.setActivePage(repairingPage); };
        wiring.returnToStartPage = [this] {
            ++returnedToStart_;
            notebook_.setActivePage(startPage);
        };
        wiring.showTotals = [this] { ++totalsShown_; };
        wiring.permanentEraseTicked = [this] { return permanentErase_; };
        wiring.setScanResultsEnabled = [this](bool enabled) { report_.btnScanResults.setEnabled(enabled); };
        return wiring;
    }

    HWND control(Page page, const std::string& name) {
        return testsupport::requireControl(notebook_.page(page).hwnd(), name);
    }
    void pressRepair() { testsupport::click(control(reportPage, "btnRepair")); }
    std::vector<std::string> logLines() const { return repairPage_.RepairLog.lines(); }

    ui::Form window_{mainWindowOptions()};
    ui::Notebook notebook_{window_, "Notebook", {0, 0, 600, 501}, {"ScanNow", "Quarantine", "Report", "Repairing"}};
    SignatureArrays signatures_;
    TReportPage report_{notebook_.page(reportPage), notebook_.page(startPage), signatures_, program_.withSlash(),
                        program_.withSlash() + "Varnholt.ini", {}};
    TQuarantinePage quarantine_{notebook_.page(quarantinePage), layout_, totals_, [] {}};
    SettingsRecord settings_;
    bool permanentErase_ = false;
    int returnedToStart_ = 0;
    int totalsShown_ = 0;
    RepairPage repairPage_{notebook_.page(reportPage), notebook_.page(repairingPage), report_.tree, report_.savedScan,
                            quarantine_, settings_, totals_, callbacks()};
};

TEST_F(RepairPageTest, NothingTickedStopsAtOnce) {
    report_.tree.addFinding("Bad.Threat", "File: C:\\bad.exe");
    report_.tree.setEveryState(ReportTree::uncheckedState);
    testsupport::MessageBoxAnswers answers;
    answers.answer(IDOK);
    pressRepair();
    ASSERT_EQ(answers.calls().size(), 1u);
    EXPECT_EQ(answers.calls()[0].text, "Nothing selected for removal!");
    EXPECT_EQ(answers.calls()[0].caption, "Warning");
    EXPECT_EQ(answers.calls()[0].flags, static_cast<UINT>(MB_OK | MB_ICONWARNING));
    EXPECT_EQ(notebook_.activePage(), reportPage);
    EXPECT_TRUE(IsWindowEnabled(window_.hwnd()));
}

TEST_F(RepairPageTest, CancelAtTheQuestionChangesNothing) {
    const std::string file = planted_.write("bad.exe", "bad");
    report_.tree.addFinding("Bad.Threat", "File: " + file);
    report_.tree.addFinding("Bad.Threat", "Folder: " + planted_.path().string());
    for (const bool quarantine : {true, false}) {
        settings_.Quarantine = quarantine;
        testsupport::MessageBoxAnswers answers;
        answers.answer(IDCANCEL);
        pressRepair();
        ASSERT_EQ(answers.calls().size(), 1u);
        EXPECT_EQ(answers.calls()[0].text, quarantine ? "You are about to quarantine 2 item(s). Continue?"
                                                      : "You are about to repair 2 item(s). Continue?");
        EXPECT_EQ(answers.calls()[0].flags, static_cast<UINT>(MB_OKCANCEL | MB_ICONWARNING));
    }
    EXPECT_EQ(notebook_.activePage(), reportPage);
    EXPECT_EQ(readFile(file), "bad");
    EXPECT_TRUE(logLines().empty());
    EXPECT_FALSE(fs::exists(layout_.folder()));
}

TEST_F(RepairPageTest, RepairsTheTickedFindingsIntoASet) {
    const std::string ticked = planted_.write("ticked.exe", "ticked");
    const std::string unticked = planted_.write("unticked.exe", "unticked");
    key_.setString("Search", "http://bad.example/", "Values");
    const std::string values = key_.path() + "\\Values";
    report_.tree.addFinding("Bad.Threat", "File: " + ticked);
    report_.tree.addFinding("Bad.Threat", "Registry value: \"Search\"; Location: \"" + values + "\"", true);
    const ui::TreeItem left = report_.tree.addFinding("Other.Threat", "File: " + unticked);
    report_.tree.ToggleCheckState(left);
    permanentErase_ = true;  // no effect while quarantining

    {
        testsupport::MessageBoxAnswers answers;
        answers.answer(IDOK);
        pressRepair();
        EXPECT_EQ(answers.texts(), (std::vector<std::string>{"You are about to quarantine 2 item(s). Continue?"}));
    }
    EXPECT_EQ(notebook_.activePage(), repairingPage);
    const auto log = logLines();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.front().rfind("[*** Repair log created on: ", 0), 0u);
    EXPECT_EQ(std::vector<std::string>(log.begin() + 1, log.end() - 1),
              (std::vector<std::string>{
                  "",
                  "*** MEMORY SCAN ***",
                  "",
                  "*** REPAIR PROGRESS ***",
                  "File " + quoted(ticked) + " moved to quarantine.",
                  "Registry value \"Search\" in " + quoted(values) + " has been quarantined.",
                  "",
                  "*** FOLDERS ***",
                  "",
                  "*** REGISTRY VALUES ***",
                  "Registry value \"Search\" in " + quoted(values + "\\") + " has been reset.",
                  "",
                  "*** REGISTRY KEYS ***",
                  "",
                  "Preparing quarantine files...",
                  "Completed.",
                  "",
              }));
    EXPECT_EQ(log.back().rfind("[*** Repair complete: ", 0), 0u);
    EXPECT_EQ(log.back().substr(log.back().size() - 5), " ***]");

    EXPECT_EQ(readFile(unticked), "unticked");
    EXPECT_FALSE(fs::exists(ticked));
    EXPECT_EQ(testsupport::listViewRows(control(quarantinePage, "Quarantine")).size(), 1u);
    EXPECT_EQ(testsupport::windowText(control(quarantinePage, "lblQuarantine")), "There are 1 object(s) in quarantine.");
    EXPECT_TRUE(testsupport::isEnabled(control(repairingPage, "btnFinish")));
    EXPECT_TRUE(testsupport::isEnabled(control(repairingPage, "btnSaveLog")));
    EXPECT_TRUE(IsWindowEnabled(window_.hwnd()));
    EXPECT_EQ(totals_.ObjectsQuarantined, 2);
    EXPECT_EQ(totals_.ObjectsRemoved, 1);
    // The finding left unticked is kept for the Scan Results button.
    EXPECT_TRUE(report_.savedScan.savedScanExists());
    EXPECT_NE(readFile(report_.savedScan.savedScanFile()).find("File: " + unticked), std::string::npos);
    EXPECT_TRUE(testsupport::isEnabled(report_.btnScanResults.hwnd()));

    testsupport::click(control(repairingPage, "btnFinish"));
    EXPECT_EQ(totalsShown_, 1);
    EXPECT_EQ(returnedToStart_, 1);
    EXPECT_EQ(notebook_.activePage(), startPage);
}

TEST_F(RepairPageTest, WhatTheRepairQuarantinedComesBackFromTheQuarantinePage) {
    const std::string file = planted_.write("bad.exe", std::string("MZ\0\x90", 4));
    planted_.write("BadFolder\\sub\\x.dll", "x");
    const std::string folder = (planted_.path() / "BadFolder").string();
    key_.setString("Name", "bad", "BadKey");
    key_.setDword("Count", 7, "BadKey\\Sub");
    writeRawValue(key_.subkey() + "\\Values", "Home", {REG_SZ, std::string("http://bad.example/\0", 20)});
    writeRawValue(key_.subkey() + "\\Values", "Path", {REG_EXPAND_SZ, std::string("%SystemRoot%\\x\0", 15)});
    const auto before = snapshotKey(key_.subkey());
    const std::string values = key_.path() + "\\Values";
    report_.tree.addFinding("Bad.Threat", "File: " + file);
    report_.tree.addFinding("Bad.Threat", "Folder: " + folder);
    report_.tree.addFinding("Bad.Threat", "Registry key: " + key_.path() + "\\BadKey");
    report_.tree.addFinding("Bad.Threat", "Registry value: \"Home\"; Location: \"" + values + "\"", true);
    report_.tree.addFinding("Bad.Threat", "Registry value: \"Path\"; Location: \"" + values + "\"");
    {
        testsupport::MessageBoxAnswers answers;
        answers.answer(IDOK);
        pressRepair();
    }
    EXPECT_EQ(totals_.ObjectsQuarantined, 5);
    EXPECT_EQ(totals_.ObjectsRemoved, 3);
    EXPECT_NE(snapshotKey(key_.subkey()), before);

    notebook_.setActivePage(quarantinePage);
    const HWND list = control(quarantinePage, "Quarantine");
    ASSERT_EQ(testsupport::listViewRows(list).size(), 1u);
    testsupport::selectListViewRow(list, 0);
    quarantine_.QuarantineClick();
    const auto contents = quarantine_.Memo.lines();
    ASSERT_GE(contents.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(contents.begin(), contents.begin() + 10),
              (std::vector<std::string>{"*** Total files quarantined: 1 ***", "*** Files quarantined ***", "   " + file, "",
                                        "*** Total folders quarantined: 1 ***", "*** Folders quarantined ***",
                                        "   " + folder, "", "*** Total registry items quarantined: 3 ***",
                                        "*** Registry items quarantined ***"}));

    testsupport::click(control(quarantinePage, "btnRestore"));
    EXPECT_EQ(snapshotKey(key_.subkey()), before);
    EXPECT_EQ(readFile(file), std::string("MZ\0\x90", 4));
    EXPECT_EQ(readFile(folder + "\\sub\\x.dll"), "x");
    EXPECT_TRUE(testsupport::listViewRows(list).empty());
    EXPECT_EQ(testsupport::windowText(control(quarantinePage, "lblQuarantine")),
              "There are currently no objects in quarantine.");
    EXPECT_FALSE(testsupport::isEnabled(control(quarantinePage, "btnRestore")));
    EXPECT_FALSE(testsupport::isEnabled(control(quarantinePage, "btnEmpty")));
}

TEST_F(RepairPageTest, ALockedFileAsksForARestart) {
    settings_.Quarantine = false;
    const std::string locked = planted_.write("locked.exe", "locked");
    const testsupport::ChildProcess holder({"hold-exclusive", locked});
    for (const bool shred : {true, false}) {
        // Everything was ticked, so the repair before left an empty tree.
        report_.tree.addFinding("Bad.Threat", "File: " + locked);
        permanentErase_ = shred;
        notebook_.setActivePage(reportPage);
        testsupport::MessageBoxAnswers answers;
        answers.answer(IDOK).answer(IDNO);
        pressRepair();
        ASSERT_EQ(answers.calls().size(), 2u);
        EXPECT_EQ(answers.calls()[1].text,
                  "In order to complete the removal process, the system must be restarted. Would you like to do this "
                  "now? (recommended)");
        EXPECT_EQ(answers.calls()[1].caption, "Warning");
        EXPECT_EQ(answers.calls()[1].flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
        const auto log = logLines();
        const std::string expected =
            shred ? "Removing " + quoted(locked) + "... FAILED, file has been set to be deleted on next Windows reboot."
                  : "File " + quoted(locked) + " was NOT removed! File has been set to be deleted on next Windows reboot.";
        EXPECT_NE(std::find(log.begin(), log.end(), expected), log.end()) << expected;
    }
    EXPECT_TRUE(fs::exists(locked));
}

TEST_F(RepairPageTest, SavesTheLogAsATextFile) {
    report_.tree.addFinding("Bad.Threat", "Registry key: " + key_.path() + "\\Gone");
    {
        testsupport::MessageBoxAnswers answers;
        answers.answer(IDOK);
        pressRepair();
    }
    const std::string chosen = (program_.path() / "repair log").string();
    {
        testsupport::DialogAnswers dialogs;
        dialogs.choose(chosen);
        testsupport::MessageBoxAnswers answers;
        answers.answer(IDOK);
        testsupport::click(control(repairingPage, "btnSaveLog"));
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].kind, ui::DialogKind::Save);
        EXPECT_EQ(dialogs.calls()[0].options.title, "Save");
        EXPECT_EQ(dialogs.calls()[0].options.filter, "Text files (*.txt)|*.txt");
        ASSERT_EQ(answers.calls().size(), 1u);
        EXPECT_EQ(answers.calls()[0].text, "Log file successfully saved to file " + quoted(chosen + ".txt") + ".");
        EXPECT_EQ(answers.calls()[0].caption, "Information");
        EXPECT_EQ(answers.calls()[0].flags, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    }
    std::string expected;
    for (const auto& line : logLines())
        expected += line + "\r\n";
    EXPECT_EQ(readFile(chosen + ".txt"), expected);

    const std::string unwritable = (program_.path() / "missing folder" / "log.TXT").string();
    testsupport::DialogAnswers dialogs;
    dialogs.choose(unwritable).cancel();
    testsupport::MessageBoxAnswers answers;
    answers.answer(IDOK);
    testsupport::click(control(repairingPage, "btnSaveLog"));
    testsupport::click(control(repairingPage, "btnSaveLog"));  // cancelled: nothing more
    EXPECT_EQ(answers.texts(), (std::vector<std::string>{"Unable to write log to file " + quoted(unwritable) + "!"}));
    EXPECT_EQ(answers.calls()[0].caption, "Warning");
    EXPECT_EQ(answers.calls()[0].flags, static_cast<UINT>(MB_OK | MB_ICONWARNING));
}

// The edit control of the 95 family holds 64 KB; the log of a long repair goes on.
// Wine's Windows 98 mode does not cut the text, so the control is given that limit here.
TEST_F(RepairPageTest, TheSavedLogHoldsEveryLineOfALogLongerThan64KB) {
    SendMessageA(repairPage_.RepairLog.hwnd(), EM_SETLIMITTEXT, 0xFFFF, 0);
    std::string expected;
    for (int i = 0; i < 2000; ++i) {
        const std::string line = "File \"C:\\Program Files\\Bad\\part " + std::to_string(i) + ".dll\" moved to quarantine.";
        repairPage_.RepairLog.addLine(line);
        expected += line + "\r\n";
    }
    ASSERT_GT(expected.size(), 65536u);
    const std::string chosen = (program_.path() / "long log.txt").string();
    testsupport::DialogAnswers dialogs;
    dialogs.choose(chosen);
    testsupport::MessageBoxAnswers answers;
    answers.answer(IDOK);
    repairPage_.btnSaveLogClick();
    EXPECT_EQ(answers.texts(), (std::vector<std::string>{"Log file successfully saved to file " + quoted(chosen) + "."}));
    EXPECT_EQ(readFile(chosen), expected);
}

} // namespace
} // namespace repairtests
