// The results tree, the saved scan and the ignore list as parts of the main window:
// what its creation, its first show and its page changes do with them.
#include "app/window/ApplicationWindow.h"
#include "app/window/MainForm.h"
#include "components/ProgramFolder.h"
#include "support/TempFolder.h"
#include "support/UiResponders.h"
#include "support/UiWindows.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::click;
using testsupport::isEnabled;
using testsupport::isShowing;
using testsupport::requireControl;
using testsupport::windowText;

BOOL CALLBACK findReportTree(HWND child, LPARAM found) {
    char className[64] = "";
    GetClassNameA(child, className, sizeof className);
    if (testsupport::controlName(child) != "Report" || std::string(className) != WC_TREEVIEWA)
        return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

class MainWindowFindingsTest : public testing::Test {
protected:
    void SetUp() override {
        SetProgramFolder(folder.withSlash());
        // No active monitor, no start with Windows, an update server that refuses.
        folder.write("Varnholt.ini", "[Settings]\r\nEnableActiveMonitor=0\r\n[Update]\r\nServer=http://127.0.0.1:9\r\n");
    }
    void TearDown() override {
        form.reset();
        application.reset();
        MSG message;
        while (PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    TKestrumMainForm& create() {
        application = std::make_unique<ApplicationWindow>();
        form = std::make_unique<TKestrumMainForm>(CommandLine::parse("Varnholt.exe"), *application);
        form->showFirstTime();
        return *form;
    }
    HWND control(const std::string& name) const { return requireControl(form->hwnd(), name); }
    // The tree is named like its page (and the workshop has a "Report" of its own): the
    // tree view of that name.
    HWND reportTreeView() const {
        HWND found = nullptr;
        EnumChildWindows(form->hwnd(), findReportTree, reinterpret_cast<LPARAM>(&found));
        EXPECT_NE(found, nullptr);
        return found;
    }
    std::vector<std::string> reportRows() const {
        std::vector<std::string> rows;
        for (const auto& row : testsupport::treeRows(reportTreeView()))
            rows.push_back(std::string(row.level ? "  " : "") + row.text);
        return rows;
    }

    testsupport::TempFolder folder;
    std::unique_ptr<ApplicationWindow> application;
    std::unique_ptr<TKestrumMainForm> form;
};

TEST_F(MainWindowFindingsTest, ShowingTheReportPageCountsTracesOnce) {
    create();
    form->reportTree().addFinding("CoolWebSearch", "File: C:\\a.exe");
    form->reportTree().addFinding("CoolWebSearch", "File: C:\\b.exe");
    ASSERT_EQ(reportTreeView(), form->reportTree().Report.hwnd());
    form->showPage(TKestrumMainForm::ReportPage);
    const std::vector<std::string> counted = {"CoolWebSearch (2 traces)", "  File: C:\\a.exe", "  File: C:\\b.exe"};
    EXPECT_EQ(reportRows(), counted);
    form->showPage(TKestrumMainForm::ScanNowPage);
    form->showPage(TKestrumMainForm::ReportPage);
    EXPECT_EQ(reportRows(), counted);
}

TEST_F(MainWindowFindingsTest, ASavedScanComesBackWithTheScanResultsButton) {
    folder.write("Scan.dat", "File: C:\\a.exe$Bad\r\nFolder: C:\\Bad$Bad\r\n");
    folder.write("Varnholt.ini", "[Settings]\r\nEnableActiveMonitor=0\r\n[Scan]\r\nSavedScan=1\r\n");
    create();
    ASSERT_TRUE(isEnabled(control("btnScanResults")));
    click(control("btnScanResults"));
    EXPECT_EQ(form->activePage(), TKestrumMainForm::ReportPage);
    EXPECT_EQ(reportRows(), (std::vector<std::string>{"Bad (2 traces)", "  File: C:\\a.exe", "  Folder: C:\\Bad"}));

    testsupport::MessageBoxAnswers answers;
    answers.answer(IDYES);
    click(control("btnCancel"));
    EXPECT_EQ(form->activePage(), TKestrumMainForm::ScanNowPage);
    EXPECT_TRUE(isEnabled(control("btnScanResults")));
}

TEST_F(MainWindowFindingsTest, TheIgnoreListIsLoadedAtCreationAndItsButtonsFollowAtFirstShow) {
    folder.write("Ignore.ini", "[Files]\r\nC:\\x.exe=Bad (1 trace)\r\n[Registry]\r\nHKEY_USERS\\K=Worse (2 traces)\r\n");
    create();
    EXPECT_TRUE(IsIgnored(form->ignoreLists().Files, "C:\\X.EXE"));
    EXPECT_EQ(testsupport::listViewRows(control("IgnoredList")),
              (std::vector<std::vector<std::string>>{{"C:\\x.exe", "File", "Bad (1 trace)"},
                                                      {"HKEY_USERS\\K", "Registry key", "Worse (2 traces)"}}));
    EXPECT_EQ(windowText(control("lblIgnoreStatus")), "There are 2 item(s) in your ignore list");
    click(control("btnViewIgnoredObjects"));
    EXPECT_TRUE(isShowing(control("IgnoredList")));
    EXPECT_TRUE(isEnabled(control("btnRemoveFromIgnore")));
    EXPECT_TRUE(isEnabled(control("btnSelectAllIgnore")));
    EXPECT_TRUE(isEnabled(control("btnEmptyIgnoreList")));
}

TEST_F(MainWindowFindingsTest, IgnoringEveryFindingReturnsToTheStartPage) {
    create();
    form->reportTree().addFinding("Bad", "Registry key: HKEY_LOCAL_MACHINE\\Software\\Bad");
    form->showPage(TKestrumMainForm::ReportPage);
    testsupport::MessageBoxAnswers answers;
    answers.answer(IDOK);
    click(control("btnIgnoreSelected"));
    EXPECT_EQ(answers.texts(), std::vector<std::string>{"1 item(s) have been added to your ignore list."});
    EXPECT_EQ(form->activePage(), TKestrumMainForm::ScanNowPage);
    EXPECT_TRUE(IsIgnored(form->ignoreLists().Registry, "HKEY_LOCAL_MACHINE\\SOFTWARE\\BAD"));
    EXPECT_EQ(testsupport::readFile(folder.path() / "Ignore.ini"),
              "[Registry]\r\nHKEY_LOCAL_MACHINE\\Software\\Bad=Bad (1 trace)\r\n");
}

TEST_F(MainWindowFindingsTest, TheFolderValuesAreReadForThePlaceholders) {
    create();
    const PlaceholderFolders& folders = form->placeholderFolders();
    EXPECT_EQ(folders.programFiles, "C:\\Program Files");
    EXPECT_FALSE(folders.windows.empty());
    EXPECT_FALSE(folders.logonName.empty());
    EXPECT_EQ(ExpandPathPlaceholders("%WindowsDir%\\x", 0, folders), folders.windows + "\\x");
}

} // namespace
