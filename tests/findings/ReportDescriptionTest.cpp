/*
 * Checks what the description panel shows for the node chosen in the results tree. Tests add
 * findings, click a node or move to it with the arrow keys, and read back the category, level
 * text, bar and memo. The panel finds its record by threat name, whether the chosen node is a
 * finding or the threat itself.
 */
#include "ReportWindowFixture.h"

#include <gtest/gtest.h>

namespace {

// The memo's text for a threat without a record. The text before the first click differs from it,
// so the tests can tell the two states apart.
constexpr const char* researched = "This threat is currently being researched for better identification.";

// UpdateWindow carries out a pending paint first; without it GetPixel could read the previous
// colour. The pixel comes from the window itself, so the bar has to be visible and uncovered at x,
// which counts from its left edge.
COLORREF barColourAt(const ui::ProgressBar& bar, int x) {
    UpdateWindow(bar.hwnd());
    const HDC dc = GetDC(bar.hwnd());
    RECT client;
    GetClientRect(bar.hwnd(), &client);
    const COLORREF colour = GetPixel(dc, x, client.bottom / 2);
    ReleaseDC(bar.hwnd(), dc);
    return colour;
}

class DescriptionTest : public ReportWindowTest {
protected:
    // The base class has already built the page when these records are assigned, so the page has
    // to read them at the time of a click and not keep a copy from its construction.
    DescriptionTest() {
        // Sorted by threat name, as the loader leaves the array.
        signatures.SpywareDescriptions = {
            {"Adware.Level7", "Adware", "7", "Shows ads at level seven."},
            {"Broken.Level", "Hijacker", "high", "A level that is no number."},
            {"CoolWebSearch", "Browser hijacker", "4", "Changes the start page."},
        };
    }
    const ThreatDescriptionPanel& panel() const { return page.description; }
};

TEST_F(DescriptionTest, BeforeTheFirstClickTheMemoSaysTheSpywareIsResearched) {
    EXPECT_EQ(panel().DescriptionMemo.text(), "This Spyware is currently being researched for better identification");
}

TEST_F(DescriptionTest, AFindingShowsItsThreatsDescription) {
    const ui::TreeItem finding = page.tree.addFinding("CoolWebSearch", "File: C:\\a.exe");
    // The second finding makes the threat node read "CoolWebSearch (2 traces)" once pageShown has
    // run. The last click below thus needs the count taken off before the record is looked up.
    page.tree.addFinding("CoolWebSearch", "File: C:\\b.exe");
    page.pageShown();
    clickText(finding);
    EXPECT_EQ(panel().lblCategory.text(), "Browser hijacker");
    EXPECT_EQ(panel().lblThreatLevel.text(), "High (4)");
    EXPECT_EQ(panel().ThreatLevel.position(), 4);
    EXPECT_EQ(panel().DescriptionMemo.text(), "Changes the start page.");
    EXPECT_EQ(barColourAt(panel().ThreatLevel, 3), RGB(255, 0, 0));

    clickText(page.Report.parent(finding)); // the threat node, "(2 traces)" and all
    EXPECT_EQ(panel().lblThreatLevel.text(), "High (4)");
}

// 7 is outside the named levels 1 to 5, so the caption falls back to Low but keeps the number,
// while the bar stops at 5.
TEST_F(DescriptionTest, LevelsBeyondTheScaleFillTheBar) {
    clickText(page.tree.addFinding("Adware.Level7", "File: C:\\a.exe"));
    EXPECT_EQ(panel().lblThreatLevel.text(), "Low (7)");
    EXPECT_EQ(panel().ThreatLevel.position(), 5);
}

TEST_F(DescriptionTest, ALevelThatIsNoNumberShowsLowWithAnEmptyBar) {
    clickText(page.tree.addFinding("Broken.Level", "File: C:\\a.exe"));
    EXPECT_EQ(panel().lblCategory.text(), "Hijacker");
    EXPECT_EQ(panel().lblThreatLevel.text(), "Low (high)");
    EXPECT_EQ(panel().ThreatLevel.position(), 0);
}

// The first click fills the panel, so the second one has to clear the old values and not just
// leave them standing.
TEST_F(DescriptionTest, AThreatWithoutARecordIsBeingResearched) {
    clickText(page.tree.addFinding("CoolWebSearch", "File: C:\\a.exe"));
    clickText(page.tree.addFinding("Nobody.Knows", "File: C:\\b.exe"));
    EXPECT_EQ(panel().lblCategory.text(), "");
    EXPECT_EQ(panel().lblThreatLevel.text(), "");
    EXPECT_EQ(panel().ThreatLevel.position(), 0);
    EXPECT_EQ(panel().DescriptionMemo.text(), researched);
}

TEST_F(DescriptionTest, TheArrowKeysShowTheNodeMovedTo) {
    const ui::TreeItem known = page.tree.addFinding("CoolWebSearch", "File: C:\\a.exe");
    page.tree.addFinding("Nobody.Knows", "File: C:\\b.exe");
    clickText(known);
    // The known finding is the last one under its threat, so one step down leaves that threat.
    pressKey(VK_DOWN); // to the next threat node
    EXPECT_EQ(panel().DescriptionMemo.text(), researched);
    pressKey(VK_UP);
    EXPECT_EQ(panel().DescriptionMemo.text(), "Changes the start page.");
}

} // namespace
