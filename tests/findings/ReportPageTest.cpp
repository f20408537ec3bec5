/*
 * Checks the results tree: how findings are grouped under threats, how check marks spread between
 * them, and how findings are listed and removed. Tests add findings through page.tree, act on the
 * control with clicks, keys or buttons, and read the outcome from page.Report or page.tree. Trace
 * counts appear when pageShown runs, so tests without that call see bare threat names.
 */
#include "ReportWindowFixture.h"

#include "settings/IniFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using Tree = ReportTree;

// Threat names match without regard to case and the first spelling stays: coolwebsearch joins the
// CoolWebSearch node, although Lonely was added in between.
TEST_F(ReportWindowTest, FindingsOfOneThreatShareItsNodeAndGetTheirCountOnce) {
    page.tree.addFinding("CoolWebSearch", "File: C:\\a.exe");
    page.tree.addFinding("Lonely", "Folder: C:\\Lonely");
    page.tree.addFinding("coolwebsearch", "File: C:\\b.exe");
    page.pageShown();
    const std::vector<std::string> expected = {"CoolWebSearch (2 traces)", "  File: C:\\a.exe", "  File: C:\\b.exe",
                                               "Lonely (1 trace)", "  Folder: C:\\Lonely"};
    EXPECT_EQ(texts(), expected);
    // Showing the page again must not add a second count to names that already have one.
    page.pageShown();
    EXPECT_EQ(texts(), expected);
    // New nodes start checked. A node with a parent is a finding and one without is a threat,
    // which decides the image.
    for (ui::TreeItem item = page.Report.firstRoot(); item; item = page.Report.nextInOrder(item)) {
        EXPECT_EQ(page.Report.state(item), Tree::checkedState);
        EXPECT_EQ(page.Report.image(item), page.Report.parent(item) ? Tree::findingImage : Tree::threatImage);
    }
}

// A click on a threat's box passes its new state to all its findings. A click on a finding makes
// the threat checked just when all its findings are, and leaves the other findings alone.
TEST_F(ReportWindowTest, ChecksSpreadDownToFindingsAndUpToTheirThreat) {
    const ui::TreeItem first = page.tree.addFinding("Bad", "File: C:\\a.exe");
    const ui::TreeItem second = page.tree.addFinding("Bad", "File: C:\\b.exe");
    const ui::TreeItem threat = page.Report.parent(first);
    page.pageShown();

    clickStateImage(threat);
    EXPECT_EQ(page.Report.state(threat), Tree::uncheckedState);
    EXPECT_EQ(page.Report.state(first), Tree::uncheckedState);
    EXPECT_EQ(page.Report.state(second), Tree::uncheckedState);

    clickStateImage(first);
    EXPECT_EQ(page.Report.state(first), Tree::checkedState);
    EXPECT_EQ(page.Report.state(threat), Tree::uncheckedState) << "one finding is still unchecked";

    clickStateImage(second);
    EXPECT_EQ(page.Report.state(threat), Tree::checkedState) << "the last finding checked checks its threat";

    // Unchecking one finding is enough to uncheck the threat, but it must not spread back down to
    // the second finding.
    clickStateImage(first);
    EXPECT_EQ(page.Report.state(first), Tree::uncheckedState);
    EXPECT_EQ(page.Report.state(threat), Tree::uncheckedState);
    EXPECT_EQ(page.Report.state(second), Tree::checkedState);

    clickText(second);
    EXPECT_EQ(page.Report.state(second), Tree::checkedState) << "a click on the text leaves the check alone";
}

// Unlike a click on the check box, the space bar doesn't spread: the finding stays checked under
// an unchecked threat. The letter key in between shows that not just any key toggles.
TEST_F(ReportWindowTest, TheSpaceBarTogglesOnlyTheSelectedNode) {
    const ui::TreeItem finding = page.tree.addFinding("Bad", "File: C:\\a.exe");
    const ui::TreeItem threat = page.Report.parent(finding);
    page.Report.select(threat);
    pressKey(VK_SPACE);
    EXPECT_EQ(page.Report.state(threat), Tree::uncheckedState);
    EXPECT_EQ(page.Report.state(finding), Tree::checkedState);
    pressKey('A');
    EXPECT_EQ(page.Report.state(threat), Tree::uncheckedState);
    pressKey(VK_SPACE);
    EXPECT_EQ(page.Report.state(threat), Tree::checkedState);
}

TEST_F(ReportWindowTest, SelectAllAndClearAllReachEveryNode) {
    page.tree.addFinding("Bad", "File: C:\\a.exe");
    page.tree.addFinding("Worse", "Folder: C:\\w");
    // Clearing comes first because new nodes are already checked; selecting all on a fresh tree
    // would prove nothing.
    page.btnClearAll.click();
    for (ui::TreeItem item = page.Report.firstRoot(); item; item = page.Report.nextInOrder(item))
        EXPECT_EQ(page.Report.state(item), Tree::uncheckedState);
    page.btnSelectAll.click();
    for (ui::TreeItem item = page.Report.firstRoot(); item; item = page.Report.nextInOrder(item))
        EXPECT_EQ(page.Report.state(item), Tree::checkedState);
}

// The third argument is the reset marker, false when left out. It has to stay with its own finding
// when the checked ones are listed. The threat text is plain "Bad" because pageShown hasn't added
// a count.
TEST_F(ReportWindowTest, RegistryValuesCarryTheirResetMarker) {
    page.tree.addFinding("Bad", "Registry value: \"a\"; Location: \"HKEY_CURRENT_USER\\K\"", true);
    page.tree.addFinding("Bad", "Registry value: \"b\"; Location: \"HKEY_CURRENT_USER\\K\"");
    const auto findings = page.tree.checkedFindings();
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_TRUE(findings[0].resetMarker);
    EXPECT_FALSE(findings[1].resetMarker);
    EXPECT_EQ(findings[0].threatText, "Bad");
}

// Bad loses its last finding, so its node goes too. Worse keeps its node because one unchecked
// finding remains, and the removal adds no trace count to it.
TEST_F(ReportWindowTest, RemovingCheckedFindingsDropsThreatsLeftEmpty) {
    page.tree.addFinding("Bad", "File: C:\\a.exe");
    const ui::TreeItem kept = page.tree.addFinding("Worse", "File: C:\\keep.exe");
    page.tree.addFinding("Worse", "File: C:\\go.exe");
    page.Report.setState(kept, Tree::uncheckedState);
    page.tree.removeCheckedFindings();
    EXPECT_EQ(texts(), (std::vector<std::string>{"Worse", "  File: C:\\keep.exe"}));
}

} // namespace
