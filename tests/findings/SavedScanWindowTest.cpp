/*
 * Follows findings from the Report page's tree into "Scan.dat" and back. Cancel writes the file,
 * sets the SavedScan flag in the settings file and empties the tree; the scan results button reads
 * the file and fills the tree again. File, flag, button and tree have to agree after each step,
 * since the button depends on both the file and the flag. The ends of a repair and of a scan are
 * tested by calling page.savedScan directly.
 */
#include "ReportWindowFixture.h"

#include "settings/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Tree = ReportTree;

class SavedScanWindowTest : public ReportWindowTest {
protected:
    // Opens the settings file anew at each call, so it sees what the page has written by then. A
    // missing entry counts as false.
    bool savedFlag() const { return IniFile(settingsFile()).readBool("Scan", "SavedScan", false); }
    bool scanFileExists() const { return std::filesystem::exists(scanFile()); }
};

// The file follows the order of the tree, not of adding: b.exe was added last but is written
// before w.exe, because it sits under Bad. The process finding is left out, and threats are
// written without their trace counts.
TEST_F(SavedScanWindowTest, CancelSavesEveryFindingButProcessesAndScanResultsBringsThemBack) {
    page.tree.addFinding("Bad", "File: C:\\a.exe");
    page.tree.addFinding("Bad", "Process in memory [PID 12]: C:\\a.exe");
    page.tree.addFinding("Worse", "File: C:\\w.exe");
    page.tree.addFinding("Bad", "File: C:\\b.exe");
    page.pageShown();
    EXPECT_FALSE(page.btnScanResults.enabled());

    page.btnCancel.click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "Are you sure you want to return to the scanning area?");
    EXPECT_EQ(asked[0].caption, "Warning");
    EXPECT_EQ(asked[0].flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(testsupport::readFile(scanFile()), "File: C:\\a.exe$Bad\r\nFile: C:\\b.exe$Bad\r\nFile: C:\\w.exe$Worse\r\n");
    EXPECT_TRUE(savedFlag());
    EXPECT_TRUE(page.tree.empty());
    EXPECT_TRUE(page.btnScanResults.enabled());
    EXPECT_EQ(returnedToStart, 1);

    // Bad had three traces before the save and has two now, since the process finding wasn't kept.
    // The fixture's showReportPage callback does nothing but count, so the trace counts shown here
    // come from the reload itself.
    page.btnScanResults.click();
    EXPECT_EQ(reportPageShown, 1);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Bad (2 traces)", "  File: C:\\a.exe", "  File: C:\\b.exe",
                                                  "Worse (1 trace)", "  File: C:\\w.exe"}));
    for (ui::TreeItem item = page.Report.firstRoot(); item; item = page.Report.nextInOrder(item))
        EXPECT_EQ(page.Report.state(item), Tree::checkedState);
}

// "Scan.dat" keeps no reset marker: a start page that the repair must reset, not
// delete, takes it again from its signature when the saved scan comes back.
TEST_F(SavedScanWindowTest, AReloadedStartPageFindingKeepsItsResetMarker) {
    const std::string key = "HKEY_CURRENT_USER\\Software\\Browser\\Main";
    // The records point into these for the whole test.
    const std::string startPage = key + "\\Start Page";
    const std::string toolbar = key + "\\Toolbar";
    // The first record has expected data and the second has none, which is what tells the two
    // reloaded findings apart. The markers passed to addFinding below agree with that.
    signatures.SpywareRegistryValues = {{"Hijack", "", "http://bad.example/", startPage}, {"Hijack", "", "", toolbar}};
    const auto value = [&key](const std::string& name) {
        return "Registry value: \"" + name + "\"; Location: \"" + key + "\"";
    };
    page.tree.addFinding("Hijack", value("Start Page"), true);
    page.tree.addFinding("Hijack", value("Toolbar"), false);
    page.btnCancel.click();
    page.btnScanResults.click();
    const std::vector<Tree::Finding> reloaded = page.tree.findings();
    ASSERT_EQ(reloaded.size(), 2u);
    EXPECT_EQ(reloaded[0].text, value("Start Page"));
    EXPECT_TRUE(reloaded[0].resetMarker);
    EXPECT_EQ(reloaded[1].text, value("Toolbar"));
    EXPECT_FALSE(reloaded[1].resetMarker);
}

// Answering No must leave everything as it was: the finding stays checked in the tree, no file is
// written and the page isn't left.
TEST_F(SavedScanWindowTest, CancelAnsweredNoChangesNothing) {
    answer = IDNO;
    page.tree.addFinding("Bad", "File: C:\\a.exe");
    page.btnCancel.click();
    EXPECT_EQ(page.tree.findings().size(), 1u);
    EXPECT_TRUE(page.tree.findings()[0].checked);
    EXPECT_FALSE(scanFileExists());
    EXPECT_EQ(returnedToStart, 0);
}

TEST_F(SavedScanWindowTest, ADollarInsideAFindingSurvivesTheRoundTrip) {
    page.tree.addFinding("Dollar", "File: C:\\$Recycle.Bin\\x$y.exe");
    // Makes the node read "Dollar (1 trace)", so the check of the file below also shows that the
    // count is taken off before writing.
    page.pageShown();
    page.btnCancel.click();
    EXPECT_EQ(testsupport::readFile(scanFile()), "File: C:\\$Recycle.Bin\\x$y.exe$Dollar\r\n");
    page.btnScanResults.click();
    EXPECT_EQ(texts(), (std::vector<std::string>{"Dollar (1 trace)", "  File: C:\\$Recycle.Bin\\x$y.exe"}));
}

// Checked findings count as dealt with by the repair, so just the unchecked ones are written.
// While some are left, the tree keeps all its nodes.
TEST_F(SavedScanWindowTest, RepairEndKeepsTheUncheckedAndForgetsWhenNoneAreLeft) {
    const ui::TreeItem left = page.tree.addFinding("Bad", "File: C:\\left.exe");
    page.tree.addFinding("Bad", "File: C:\\repaired.exe");
    page.pageShown();
    page.Report.setState(left, Tree::uncheckedState);
    page.savedScan.SaveUnrepairedFindings(false);
    EXPECT_EQ(testsupport::readFile(scanFile()), "File: C:\\left.exe$Bad\r\n");
    EXPECT_EQ(page.tree.findings().size(), 2u) << "the tree stays for the repair's own display";

    // With every finding checked there is nothing to save. The file and the flag go, and this time
    // the tree is emptied as well.
    page.btnSelectAll.click();
    page.savedScan.SaveUnrepairedFindings(false);
    EXPECT_FALSE(scanFileExists());
    EXPECT_FALSE(savedFlag());
    EXPECT_FALSE(page.btnScanResults.enabled());
    EXPECT_TRUE(page.tree.empty());
}

// The page was built before this file and flag existed, so savedScanExists has to look at them
// when called and can't rely on what was there at the start.
TEST_F(SavedScanWindowTest, TheEndOfAScanForgetsTheSavedScan) {
    programFolder.write("Scan.dat", "File: C:\\a.exe$Bad\r\n");
    IniFile(settingsFile()).writeBool("Scan", "SavedScan", true);
    EXPECT_TRUE(page.savedScan.savedScanExists());
    page.savedScan.ClearSavedScan();
    EXPECT_FALSE(scanFileExists());
    EXPECT_FALSE(savedFlag());
    EXPECT_FALSE(page.btnScanResults.enabled());
}

// The load needs just the file; the flag isn't set here. The empty finding still gets a node and
// counts as a trace, and shows up in texts() as the two spaces of indentation.
TEST_F(SavedScanWindowTest, ALineWithoutSeparatorBecomesAThreatWithAnEmptyFinding) {
    programFolder.write("Scan.dat", "odd line\r\nFile: C:\\a.exe$Bad\r\n");
    page.savedScan.LoadSavedScan();
    EXPECT_EQ(texts(), (std::vector<std::string>{"odd line (1 trace)", "  ", "Bad (1 trace)", "  File: C:\\a.exe"}));
}

// The button is enabled at start exactly when the flag is set and the file is there.
TEST_F(SavedScanWindowTest, ScanResultsIsEnabledAtStartWithBothTheFlagAndTheFile) {
    // A page sets the button while it is being built, so each call makes a second page on the same
    // panels and reads the button before that page is destroyed. The calls below go through
    // neither, flag alone, both, and file alone.
    const auto enabledAtStart = [this] {
        const SignatureArrays none;
        TReportPage another(reportPage, scanNowPage, none, programFolder.withSlash(), settingsFile(), {});
        return another.btnScanResults.enabled();
    };
    EXPECT_FALSE(enabledAtStart());
    IniFile(settingsFile()).writeBool("Scan", "SavedScan", true);
    EXPECT_FALSE(enabledAtStart());
    programFolder.write("Scan.dat", "File: C:\\a.exe$Bad\r\n");
    EXPECT_TRUE(enabledAtStart());
    IniFile(settingsFile()).writeBool("Scan", "SavedScan", false);
    EXPECT_FALSE(enabledAtStart());
}

} // namespace
