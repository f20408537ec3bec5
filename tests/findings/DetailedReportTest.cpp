#include "ReportWindowFixture.h"

#include "components/Threads.h"
#include "findings/Clipboard.h"
#include "findings/DetailedReportForm.h"
#include "findings/FullScanReport.h"
#include "ui/FileDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

std::string clipboardText() {
    if (!OpenClipboard(nullptr))
        return "<clipboard busy>";
    std::string text;
    if (const HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* chars = static_cast<const char*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

std::string ownExecutable() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

class DetailedReportTest : public ReportWindowTest {
protected:
    DetailedReportTest() {
        previousDialog = ui::setDialogResponder([this](ui::DialogKind kind, const ui::FileDialogOptions& options) {
            EXPECT_EQ(kind, ui::DialogKind::Save);
            EXPECT_EQ(options.title, "Save Report");
            EXPECT_EQ(options.filter, "Text files (*.txt)|*.txt");
            return chosenFile;
        });
    }
    ~DetailedReportTest() override { ui::setDialogResponder(previousDialog); }

    std::optional<std::string> chosenFile;
    ui::DialogResponder previousDialog;
};

TEST_F(DetailedReportTest, SavesUnderANameEndingInTxt) {
    TDetailedReportForm report(form.hwnd());
    report.setReport({"-=- first -=-", "", "last"});
    const std::string folder = programFolder.withSlash();
    const struct {
        std::string chosen;
        std::string written;
    } cases[] = {
        {folder + "report", folder + "report.txt"},
        {folder + "report.TXT", folder + "report.TXT"},
        {folder + "report.log", folder + "report.log.txt"},
        {folder + "my.reports\\report", folder + "my.reports\\report.txt"},
    };
    std::filesystem::create_directory(folder + "my.reports");
    for (const auto& [chosen, written] : cases) {
        chosenFile = chosen;
        report.btnSave.click();
        EXPECT_EQ(testsupport::readFile(written), "-=- first -=-\r\n\r\nlast\r\n") << chosen;
    }
    EXPECT_FALSE(std::filesystem::exists(folder + "report.TXT.txt"));
    EXPECT_TRUE(asked.empty());
}

TEST_F(DetailedReportTest, ASaveThatFailsIsShown) {
    TDetailedReportForm report(form.hwnd());
    report.setReport({"line"});
    chosenFile = programFolder.withSlash() + "no such folder\\report";
    report.btnSave.click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "Unable to save the report to the file!");
    EXPECT_EQ(asked[0].caption, "Warning");
    EXPECT_EQ(asked[0].flags, static_cast<UINT>(MB_OK | MB_ICONWARNING));

    chosenFile.reset(); // cancelled
    report.btnSave.click();
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(DetailedReportTest, CopiesTheReportToTheClipboard) {
    TDetailedReportForm report(form.hwnd());
    report.setReport({"a", "b\tc"});
    EXPECT_EQ(report.Memo.text(), "a\r\nb\tc");
    report.btnCopy.click();
    EXPECT_EQ(clipboardText(), "a\r\nb\tc");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text,
              "The full scan report has been copied to clipboard. You can now paste it in another document or e-mail.");
    EXPECT_EQ(asked[0].caption, "Information");
    EXPECT_EQ(asked[0].flags, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
}

TEST(Clipboard, AnEmptyTextLeavesTheClipboardAlone) {
    CopyTextToClipboard("kept");
    CopyTextToClipboard("");
    EXPECT_EQ(clipboardText(), "kept");
}

TEST_F(DetailedReportTest, ABusyClipboardIsAWarningNotTheEnd) {
    // Another thread holds the clipboard open, as a busy program would.
    HANDLE opened = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    Thread holder;
    holder.start([&] {
        const HWND owner = CreateWindowA("STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        OpenClipboard(owner);
        SetEvent(opened);
        WaitForSingleObject(release, 10000);
        CloseClipboard();
        DestroyWindow(owner);
    });
    WaitForSingleObject(opened, 10000);
    try {
        CopyTextToClipboard("text");
        ADD_FAILURE() << "no error";
    } catch (const EclipboardError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("APIClipboard: could not open the clipboard.\r\nSystem error code: ", 0),
                  0u)
            << error.what();
        EXPECT_NE(std::string(error.what()).find("\r\nSystem error message: "), std::string::npos);
    }
    TDetailedReportForm report(form.hwnd());
    report.setReport({"line"});
    report.btnCopy.click();
    SetEvent(release);
    holder.join();
    CloseHandle(opened);
    CloseHandle(release);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Warning");
    EXPECT_EQ(asked[0].text.rfind("APIClipboard: could not open the clipboard.", 0), 0u);
}

TEST_F(DetailedReportTest, AnExistingInfectedFileIsReportedWithItsVersionLines) {
    const std::string infected = programFolder.withSlash() + "infected.exe";
    ASSERT_TRUE(CopyFileA(ownExecutable().c_str(), infected.c_str(), FALSE));
    page.tree.addFinding("Virus", "File: \"" + infected + "\" is infected with the virus W32.Test");
    page.tree.addFinding("Bad", "Folder: C:\\Program Files\\Bad");
    page.pageShown();
    const std::vector<std::string> lines = gatherFullScanReport(page.tree);
    const std::vector<std::string> expected = {
        "[*** Item 1 ***]",
        "Spyware name: \tVirus (1 trace)",
        "File name: \t" + infected,
        "Product Name: \tFindings test bench",
        "Product Version: \tNot defined",
        "File Version: \t3.1.4.1",
        "File Description: \tNot defined",
        "Private Build: \tNot defined",
        "Special Build: \tNot defined",
        "Company Name: \tVarnholt test bench",
        "Internal Name: \tNot defined",
        "Original FileName: \tNot defined",
        "Legal Copyright: \tNobody",
        "Legal Trademarks: \tNot defined",
        "Comments: \tNot defined",
        "",
        "",
        "[*** Item 2 ***]",
    };
    ASSERT_EQ(lines.size(), 5 + 1 + expected.size());
    EXPECT_EQ(lines[0], "-=- Varnholt version 3.0 -=-");
    EXPECT_EQ(lines[4], "Total items found: 2");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 6, lines.end()), expected)
        << "a folder gets its item header only";
}

// While the report window is up, a timer of this thread reads it and closes it.
HWND shownReport = nullptr;
std::string shownText;
bool mainWindowWasDisabled = false;
HWND mainWindowOfTest = nullptr;

void CALLBACK closeReport(HWND, UINT, UINT_PTR timer, DWORD) {
    const HWND report = FindWindowA("TDetailedReportForm", "Detailed Report");
    if (!report || !IsWindowVisible(report))
        return;
    KillTimer(nullptr, timer);
    shownReport = report;
    mainWindowWasDisabled = !IsWindowEnabled(mainWindowOfTest);
    const HWND memo = FindWindowExA(report, nullptr, "EDIT", nullptr);
    char text[4096] = "";
    GetWindowTextA(memo, text, sizeof(text));
    shownText = text;
    PostMessageA(report, WM_CLOSE, 0, 0);
}

TEST_F(DetailedReportTest, TheFullReportButtonShowsTheReportModally) {
    page.tree.addFinding("Bad", "Registry key: HKEY_LOCAL_MACHINE\\Software\\Bad");
    page.pageShown();
    mainWindowOfTest = form.hwnd();
    SetTimer(nullptr, 0, 50, closeReport);
    page.btnFullReport.click();
    ASSERT_NE(shownReport, nullptr);
    EXPECT_TRUE(mainWindowWasDisabled);
    EXPECT_TRUE(IsWindowEnabled(form.hwnd()));
    EXPECT_FALSE(IsWindow(shownReport)) << "the report window is freed when it closes";
    EXPECT_NE(shownText.find("Total items found: 1\r\n\r\n[*** Item 1 ***]\r\nSpyware name: \tBad (1 trace)\r\n"
                             "Registry key: \tHKEY_LOCAL_MACHINE\\Software\\Bad"),
              std::string::npos)
        << shownText;
}

} // namespace
