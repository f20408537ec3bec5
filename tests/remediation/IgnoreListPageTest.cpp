#include "remediation/IgnoreListPage.h"

#include "components/AsciiCase.h"
#include "findings/ReportWindowFixture.h"
#include "settings/IniFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

class IgnoreListPageTest : public ReportWindowTest {
protected:
    std::string ignoreFile() const { return programFolder.withSlash() + "Ignore.ini"; }
    std::string existingFile(const std::string& name) const { return programFolder.write(name, "x"); }

    std::vector<std::string> rows(const TIgnoreListPage& on) const {
        std::vector<std::string> all;
        for (int row = 0; row < on.IgnoredList.count(); ++row)
            all.push_back(on.IgnoredList.itemText(row, 0) + " | " + on.IgnoredList.itemText(row, 1) + " | " +
                          on.IgnoredList.itemText(row, 2));
        return all;
    }
    std::string lastMessage() const { return asked.empty() ? std::string() : asked.back().text; }

    IgnoreLists lists;
    TIgnoreListPage ignore{ignorePage, page.tree, lists, ignoreFile(), {.returnToStartPage = [this] { ++returnedToStart; }}};
};

TEST_F(IgnoreListPageTest, AFindingIgnoredTwiceCountsOnceButLeavesTheResultsBothTimes) {
    const std::string file = existingFile("bad.exe");
    page.tree.addFinding("Bad", "File: " + file);
    page.pageShown();
    ignore.btnIgnoreSelectedClick();
    EXPECT_EQ(lastMessage(), "1 item(s) have been added to your ignore list.");
    EXPECT_EQ(asked.back().caption, "Information");
    EXPECT_TRUE(page.tree.empty());
    EXPECT_EQ(rows(ignore), (std::vector<std::string>{file + " | File | Bad (1 trace)"}));
    EXPECT_EQ(ignore.lblIgnoreStatus.text(), "There are 1 item(s) in your ignore list");
    EXPECT_TRUE(ignore.btnRemoveFromIgnore.enabled());

    page.tree.addFinding("Bad again", "File: " + upperAscii(file));
    ignore.btnIgnoreSelectedClick();
    EXPECT_EQ(lastMessage(), "0 item(s) have been added to your ignore list.");
    EXPECT_TRUE(page.tree.empty());
    EXPECT_EQ(ignore.IgnoredList.count(), 1);
    EXPECT_EQ(returnedToStart, 2);
    EXPECT_EQ(testsupport::readFile(ignoreFile()), "[Files]\r\n" + file + "=Bad (1 trace)\r\n");
}

TEST_F(IgnoreListPageTest, OnlyIgnoringEveryFindingReturnsToTheStartPage) {
    const ui::TreeItem kept = page.tree.addFinding("Bad", "Registry key: HKEY_LOCAL_MACHINE\\Software\\Kept");
    page.tree.addFinding("Bad", "Registry key: HKEY_LOCAL_MACHINE\\Software\\Ignored");
    page.Report.setState(kept, ReportTree::uncheckedState);
    ignore.btnIgnoreSelectedClick();
    EXPECT_EQ(returnedToStart, 0);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Bad", "  Registry key: HKEY_LOCAL_MACHINE\\Software\\Kept"}));
    page.btnSelectAll.click();
    ignore.btnIgnoreSelectedClick();
    EXPECT_EQ(returnedToStart, 1);
    EXPECT_TRUE(page.tree.empty());
}

TEST_F(IgnoreListPageTest, EveryKindGoesToItsListWithItsTypeText) {
    const std::string cookie = existingFile("ann@ads.txt");
    const std::string infected = existingFile("infected.exe");
    const std::string folder = programFolder.withSlash() + "Bad Folder";
    std::filesystem::create_directory(folder);
    page.tree.addFinding("Cookies", "Cookie: " + cookie);
    page.tree.addFinding("Virus", "File: \"" + infected + "\" is infected with the virus W32.X");
    page.tree.addFinding("Bad", "Folder: " + folder);
    page.tree.addFinding("Bad", "Process in memory [PID 42]: C:\\Bad\\bad.exe");
    page.tree.addFinding("Bad", "Registry value: \"a\\b\"; Location: \"HKEY_CURRENT_USER\\Software\\Bad\"");
    ignore.btnIgnoreSelectedClick();
    EXPECT_EQ(lastMessage(), "5 item(s) have been added to your ignore list.");
    EXPECT_TRUE(IsIgnored(lists.Files, upperAscii(cookie)));
    EXPECT_TRUE(IsIgnored(lists.Files, upperAscii(infected)));
    EXPECT_TRUE(IsIgnored(lists.Folders, upperAscii(folder)));
    EXPECT_TRUE(IsIgnored(lists.Processes, "C:\\BAD\\BAD.EXE"));
    EXPECT_TRUE(IsIgnored(lists.RegistryValues, "HKEY_CURRENT_USER\\SOFTWARE\\BAD\\A%$%B"));
    const std::vector<std::string> shown = rows(ignore);
    EXPECT_NE(std::find(shown.begin(), shown.end(), cookie + " | File | Cookies"), shown.end()) << "a cookie is a file";
    EXPECT_NE(std::find(shown.begin(), shown.end(), "C:\\Bad\\bad.exe | Process | Bad"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "HKEY_CURRENT_USER\\Software\\Bad\\a%$%b | Registry value | Bad"),
              shown.end());
}

TEST_F(IgnoreListPageTest, VanishedObjectsAreNotAddedButLeaveTheResults) {
    page.tree.addFinding("Bad", "File: " + programFolder.withSlash() + "gone.exe");
    page.tree.addFinding("Bad", "Folder: " + programFolder.withSlash() + "gone");
    ignore.btnIgnoreSelectedClick();
    EXPECT_EQ(lastMessage(), "0 item(s) have been added to your ignore list.");
    EXPECT_TRUE(page.tree.empty());
    EXPECT_EQ(ignore.lblIgnoreStatus.text(), "There are no items in your ignore list");
    EXPECT_FALSE(ignore.btnRemoveFromIgnore.enabled());
}

TEST_F(IgnoreListPageTest, KeysDifferingInCaseAreOneEntry) {
    page.tree.addFinding("Bad", "Registry key: HKEY_LOCAL_MACHINE\\Software\\Bad");
    page.tree.addFinding("Worse", "Registry key: hkey_local_machine\\software\\BAD");
    ignore.btnIgnoreSelectedClick();
    EXPECT_EQ(lastMessage(), "1 item(s) have been added to your ignore list.");
    EXPECT_EQ(lists.Registry.size(), 1u);
}

TEST_F(IgnoreListPageTest, RemovingARegistryValueEntryMakesTheNextLookupMissIt) {
    page.tree.addFinding("Bad", "Registry value: \"Run Bad\"; Location: \"HKEY_CURRENT_USER\\Software\\Run\"");
    page.tree.addFinding("Bad", "Registry key: HKEY_LOCAL_MACHINE\\Software\\Bad");
    ignore.btnIgnoreSelectedClick();
    const std::string valueKey = "HKEY_CURRENT_USER\\SOFTWARE\\RUN\\RUN BAD";
    ASSERT_TRUE(IsIgnored(lists.RegistryValues, valueKey));
    for (int row = 0; row < ignore.IgnoredList.count(); ++row)
        ignore.IgnoredList.setChecked(row, ignore.IgnoredList.itemText(row, 1) == "Registry value");
    ignore.btnRemoveFromIgnore.click();
    EXPECT_FALSE(IsIgnored(lists.RegistryValues, valueKey));
    EXPECT_EQ(lastMessage(), "1 item(s) have been successfully removed from your ignore list.");
    EXPECT_EQ(rows(ignore), (std::vector<std::string>{"HKEY_LOCAL_MACHINE\\Software\\Bad | Registry key | Bad"}));
    EXPECT_EQ(ignore.lblIgnoreStatus.text(), "There are 1 item(s) in your ignore list");
    EXPECT_FALSE(IniFile(ignoreFile()).valueExists("RegistryValues", "HKEY_CURRENT_USER\\Software\\Run\\Run Bad"));
    EXPECT_TRUE(ignore.btnEmptyIgnoreList.enabled());
}

TEST_F(IgnoreListPageTest, RemoveWithNothingTickedAsksForASelection) {
    ignore.btnRemoveFromIgnore.setEnabled(true);
    ignore.btnRemoveFromIgnoreClick();
    EXPECT_TRUE(asked.empty()) << "an empty list: nothing to say";
    page.tree.addFinding("Bad", "Registry key: HKEY_LOCAL_MACHINE\\Software\\Bad");
    ignore.btnIgnoreSelectedClick();
    ignore.btnRemoveFromIgnore.click();
    EXPECT_EQ(lastMessage(), "You must select at least one item from the list to use this command.");
    EXPECT_EQ(asked.back().flags, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(ignore.IgnoredList.count(), 1);
}

TEST_F(IgnoreListPageTest, EmptyingTheListAsksFirst) {
    page.tree.addFinding("Bad", "Registry key: HKEY_LOCAL_MACHINE\\Software\\A");
    page.tree.addFinding("Bad", "Registry key: HKEY_LOCAL_MACHINE\\Software\\B");
    ignore.btnIgnoreSelectedClick();
    answer = IDNO;
    ignore.btnEmptyIgnoreList.click();
    EXPECT_EQ(lastMessage(), "Are you sure you want to remove all items from your ignore list?");
    EXPECT_EQ(asked.back().caption, "Empty Ignore List");
    EXPECT_EQ(ignore.IgnoredList.count(), 2);
    answer = IDYES;
    ignore.btnEmptyIgnoreList.click();
    EXPECT_EQ(lastMessage(), "2 item(s) have been successfully removed from your ignore list.");
    EXPECT_EQ(ignore.IgnoredList.count(), 0);
    EXPECT_EQ(lists.total(), 0u);
    EXPECT_EQ(ignore.lblIgnoreStatus.text(), "There are no items in your ignore list");
    EXPECT_FALSE(ignore.btnSelectAllIgnore.enabled());
    EXPECT_FALSE(ignore.btnEmptyIgnoreList.enabled());
}

TEST_F(IgnoreListPageTest, TheFileSurvivesARestartWithItsDescriptions) {
    const std::string file = existingFile("Bad.exe");
    page.tree.addFinding("Bad", "File: " + file);
    page.tree.addFinding("Bad", "Registry key: HKEY_LOCAL_MACHINE\\Software\\Bad");
    page.pageShown();
    ignore.btnIgnoreSelectedClick();

    IgnoreLists restarted;
    TIgnoreListPage again(ignorePage, page.tree, restarted, ignoreFile(), {});
    EXPECT_FALSE(again.btnRemoveFromIgnore.enabled());
    again.LoadIgnoreList();
    EXPECT_EQ(rows(again), rows(ignore));
    EXPECT_EQ(rows(again), (std::vector<std::string>{file + " | File | Bad (2 traces)",
                                                     "HKEY_LOCAL_MACHINE\\Software\\Bad | Registry key | Bad (2 traces)"}));
    EXPECT_TRUE(IsIgnored(restarted.Files, upperAscii(file)));
    EXPECT_TRUE(IsIgnored(restarted.Registry, "HKEY_LOCAL_MACHINE\\SOFTWARE\\BAD"));
    EXPECT_EQ(again.lblIgnoreStatus.text(), "There are 2 item(s) in your ignore list");
    EXPECT_TRUE(again.btnRemoveFromIgnore.enabled());
}

TEST_F(IgnoreListPageTest, AnEntryWithoutDescriptionIsNotAvailable) {
    programFolder.write("Ignore.ini", "[Processes]\r\nC:\\p.exe\r\nC:\\q.exe=\r\n[Folders]\r\nC:\\F=Threat (1 trace)\r\n");
    ignore.LoadIgnoreList();
    EXPECT_EQ(rows(ignore), (std::vector<std::string>{"C:\\F | Folder | Threat (1 trace)", "C:\\q.exe | Process | "}));
}

} // namespace
