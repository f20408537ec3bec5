#include "WorkshopWindowFixture.h"

#include <fstream>

#include "components/WholeFile.h"
#include "support/UiResponders.h"
#include "support/UiWindows.h"
#include "workshop/Explanations.h"
#include "workshop/ShellActions.h"

namespace {

using namespace testsupport;

constexpr const char* mainKey = "Software\\Microsoft\\Internet Explorer\\Main";
const std::string searchBarLine = "HKCU\\Software\\Microsoft\\Internet Explorer\\Main,Search Bar = http://bar.example/";
const std::string titleLine = "HKCU\\Software\\Microsoft\\Internet Explorer\\Main,Window Title = Hijacked";

class ScanPageTest : public WorkshopWindowTest {
protected:
    void SetUp() override {
        sandbox.currentUser().setString("Window Title", "Hijacked", mainKey);
        sandbox.currentUser().setString("Search Bar", "http://bar.example/", mainKey);
        showForm();
        ASSERT_EQ(reportLines(), (std::vector<std::string>{titleLine, searchBarLine}));
    }
    HWND report() const { return form->scanPage().Report.hwnd(); }
    void check(const std::string& line) { toggleCheckListItem(report(), lineIndex(line)); }
    void pressFix() { click(requireControl(form->hwnd(), "btnFix")); }
    bool valueLeft(const std::string& name) const {
        return WorkshopSandbox::valueExists(sandbox.currentUser(), mainKey, name);
    }
};

TEST_F(ScanPageTest, NothingCheckedOnlyWarns) {
    MessageBoxAnswers boxes;
    boxes.answer(IDOK);
    pressFix();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Nothing has been checked for removal!");
    EXPECT_EQ(boxes.calls()[0].caption, "Warning");
    EXPECT_TRUE(valueLeft("Search Bar"));
}

TEST_F(ScanPageTest, NoOrCancelBeforeTheRepairChangesNothing) {
    check(searchBarLine);
    {
        MessageBoxAnswers boxes;
        boxes.answer(IDNO);
        pressFix();
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Are you sure you want to proceed with the repair and repair 1 "
                                                          "item(s)? It is recommended that only advanced users perform "
                                                          "repairs."});
    }
    {
        MessageBoxAnswers boxes;
        boxes.answer(IDYES).answer(IDCANCEL);
        pressFix();
        ASSERT_EQ(boxes.calls().size(), 2u);
        EXPECT_EQ(boxes.calls()[1].caption, "Information");
        EXPECT_EQ(boxes.calls()[1].flags & MB_TYPEMASK, static_cast<UINT>(MB_OKCANCEL));
    }
    EXPECT_TRUE(valueLeft("Search Bar"));
    EXPECT_TRUE(isCheckListItemChecked(report(), lineIndex(searchBarLine)));
}

TEST_F(ScanPageTest, RepairRemovesCheckedLinesAndRescans) {
    check(searchBarLine);
    MessageBoxAnswers boxes;
    boxes.answer(IDYES).answer(IDOK).answer(IDOK);
    pressFix();
    EXPECT_EQ(boxes.calls().back().text, "Repair complete.\r\n\r\n1 item(s) repaired.") << "a window without a quarantine keeps no backup";
    EXPECT_EQ(boxes.calls().back().caption, "Complete");
    EXPECT_FALSE(valueLeft("Search Bar"));
    EXPECT_TRUE(valueLeft("Window Title"));
    EXPECT_EQ(reportLines(), std::vector<std::string>{titleLine});
}

// The activity monitor asks nothing about the workshop's own repair: the flag that lets
// Varnholt's changes through is up while the repair changes the system, down after it.
TEST_F(ScanPageTest, TheRepairChangesTheSystemUnderTheFlagOfVarnholtsOwnChanges) {
    std::vector<std::pair<bool, bool>> flagAndValueLeft;
    setChangingSystem = [&](bool changing) { flagAndValueLeft.emplace_back(changing, valueLeft("Search Bar")); };
    check(searchBarLine);
    MessageBoxAnswers boxes;
    boxes.answer(IDYES).answer(IDOK).answer(IDOK);
    pressFix();
    EXPECT_EQ(flagAndValueLeft, (std::vector<std::pair<bool, bool>>{{true, true}, {false, false}}));
}

TEST_F(ScanPageTest, ConfirmedRemovalSkipsOnlyTheLineAnsweredNo) {
    settings.Confirm = true;
    check(titleLine);
    check(searchBarLine);
    MessageBoxAnswers boxes;
    boxes.answer(IDYES).answer(IDOK).answer(IDNO).answer(IDYES).answer(IDOK);
    pressFix();
    EXPECT_EQ(boxes.calls()[2].text, "Are you sure you want to attempt repair of this item: \"" + titleLine + "\" ?");
    EXPECT_EQ(boxes.calls()[2].caption, "Confirm Repair");
    EXPECT_TRUE(valueLeft("Window Title"));
    EXPECT_FALSE(valueLeft("Search Bar"));
}

TEST_F(ScanPageTest, InfoShowsTheLineAndItsExplanation) {
    {
        MessageBoxAnswers none;
        click(requireControl(form->hwnd(), "btnInfo"));  // nothing selected
    }
    selectListBoxItem(report(), lineIndex(searchBarLine));
    MessageBoxAnswers boxes;
    boxes.answer(IDOK);
    click(requireControl(form->hwnd(), "btnInfo"));
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, searchBarLine + "\r\n\r\n" + explanationText(Explanation::CreatedValue));
    EXPECT_EQ(boxes.calls()[0].caption, "Information");
    EXPECT_EQ(boxes.calls()[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
}

TEST_F(ScanPageTest, DoubleClickInvertsTheSelectedLine) {
    const int line = lineIndex(titleLine);
    selectListBoxItem(report(), line);
    form->scanPage().ReportDblClick();
    EXPECT_TRUE(isCheckListItemChecked(report(), line));
    form->scanPage().ReportDblClick();
    EXPECT_FALSE(isCheckListItemChecked(report(), line));
}

TEST_F(ScanPageTest, SavedReportListsEveryLineAndOptionallyTheProcesses) {
    for (const bool withProcesses : {false, true}) {
        settings.IncludeProcesses = withProcesses;
        const std::string file = sandbox.folder().withSlash() + (withProcesses ? "with.txt" : "plain.txt");
        DialogAnswers dialogs;
        dialogs.choose(file);
        click(requireControl(form->hwnd(), "btnSaveReport"));
        EXPECT_EQ(dialogs.calls()[0].options.title, "Save");
        EXPECT_EQ(dialogs.calls()[0].options.fileName, "Report");
        EXPECT_EQ(dialogs.calls()[0].options.filter, "Text files (*.txt)|*.txt");
        closeNotepadShowing(file);
        const std::string text = readWholeFile(file).value_or("");
        EXPECT_EQ(text.rfind("Report generated on ", 0), 0u);
        const std::string lines = "\r\n\r\n" + titleLine + "\r\n" + searchBarLine + "\r\n";
        EXPECT_NE(text.find(lines), std::string::npos);
        EXPECT_EQ(text.find("\r\nList of running processes:\r\n") != std::string::npos, withProcesses);
    }
}

TEST_F(ScanPageTest, CancelledSaveWritesNothing) {
    DialogAnswers dialogs;
    dialogs.cancel();
    click(requireControl(form->hwnd(), "btnSaveReport"));
    EXPECT_EQ(dialogs.calls().size(), 1u);
}

} // namespace

namespace {

// A refused registry write ends the repair at its line: the lines after it stay as they
// are, and neither the rescan nor the completion message follows.
TEST_F(WorkshopWindowTest, RefusedWriteEndsTheRepairAtItsLine) {
    checks.insert(checks.begin(), [](ScanContext& scan) {
        scan.add("unwritable", TRegistryClass(RegistryRoot::PerformanceData, "Software\\X", "", "V", "text", true, ""));
    });
    sandbox.currentUser().setString("Search Bar", "http://bar.example/", mainKey);
    settings.Mark = true;
    showForm();
    ASSERT_EQ(reportLines(), (std::vector<std::string>{"unwritable", searchBarLine}));
    MessageBoxAnswers boxes;
    boxes.answer(IDYES).answer(IDOK);
    EXPECT_THROW(form->scanPage().btnFixClick(), std::runtime_error);
    EXPECT_EQ(boxes.calls().size(), 2u);
    EXPECT_TRUE(WorkshopSandbox::valueExists(sandbox.currentUser(), mainKey, "Search Bar"));
    EXPECT_EQ(reportLines().size(), 2u);
}

} // namespace
