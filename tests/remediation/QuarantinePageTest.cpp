#include "remediation/RepairFixture.h"

#include "remediation/Quarantine/QuarantinePage.h"
#include "settings/DayCount.h"
#include "settings/SettingsFile.h"
#include "support/UiResponders.h"
#include "support/UiWindows.h"
#include "ui/Panel.h"

#include <filesystem>

namespace repairtests {
namespace {

namespace fs = std::filesystem;
using testsupport::readFile;

ui::FormOptions pageWindow() {
    ui::FormOptions options;
    options.className = "VarnholtQuarantinePageTests";
    options.caption = "Quarantine page tests";
    options.clientWidth = 600;
    options.clientHeight = 501;
    return options;
}

class QuarantinePageTest : public RepairFixture {
protected:
    QuarantinePageTest() { window_.show(); }

    bool writeSet(const std::string& stamp, const BackupSet& set, IniFile& index) override {
        return page_.WriteBackupSet(stamp, set, index);
    }
    // A repair as the Repair button runs it, as far as this page sees it.
    void repairIntoPage(const std::vector<RepairItem>& items) {
        repair(items);
        page_.ShowQuarantineCount();
    }

    HWND control(const std::string& name) { return testsupport::requireControl(window_.hwnd(), name); }
    std::vector<std::vector<std::string>> rows() { return testsupport::listViewRows(control("Quarantine")); }
    void selectRow(int row) {
        testsupport::selectListViewRow(control("Quarantine"), row);
        page_.QuarantineClick();
    }
    // The labels, buttons and pictures that follow the number of sets.
    void expectCount(const std::string& label, bool restoreEnabled, bool emptyEnabled) {
        EXPECT_EQ(testsupport::windowText(control("lblQuarantine")), label);
        EXPECT_EQ(testsupport::isEnabled(control("btnRestore")), restoreEnabled);
        EXPECT_EQ(testsupport::isEnabled(control("btnEmpty")), emptyEnabled);
        const bool empty = rows().empty();
        EXPECT_EQ(testsupport::isVisible(control("imgQuarantineEmpty")), empty);
        EXPECT_EQ(testsupport::isVisible(control("imgQuarantineFull")), !empty);
    }
    bool contentsShown() { return testsupport::isVisible(control("Memo")) && testsupport::isVisible(control("Label23")); }
    int listHeight() { return page_.Quarantine.bounds().height; }

    ui::Form window_{pageWindow()};
    ui::Panel panel_{window_, "Page3", {0, 0, 600, 501}, RGB(255, 255, 255)};
    int totalsShown_ = 0;
    TQuarantinePage page_{panel_, layout_, totals_, [this] { ++totalsShown_; }};
};

std::string dateOf(const std::string& stamp) { return formatUserDateTime(*parseDayCount(stamp, userDecimalSeparator())); }

TEST_F(QuarantinePageTest, ListsTheSetsOfTheIndex) {
    page_.LoadQuarantineList();
    expectCount("There are currently no objects in quarantine.", false, false);

    const std::string stampA = formatDayCount(45352.5, userDecimalSeparator());
    const std::string stampB = formatDayCount(45001.25, userDecimalSeparator());
    {
        IniFile index(layout_.indexFile());
        index.writeString(stampA, "FileName", layout_.backupFile(stampA));
        index.writeString(stampB, "FileName", layout_.backupFile(stampB));
        index.writeString("not a day", "FileName", layout_.folder() + "\\Backup-odd.dat");
        index.writeString("45100", "Other", "x");
        index.close();
    }
    page_.LoadQuarantineList();
    // Sorted by the backup file's name; a set without "FileName" shows "???", one
    // whose name is no day number has no date.
    EXPECT_EQ(rows(), (std::vector<std::vector<std::string>>{
                          {"???", dateOf("45100")},
                          {"Backup-" + stampB + ".dat", dateOf(stampB)},
                          {"Backup-" + stampA + ".dat", dateOf(stampA)},
                          {"Backup-odd.dat", ""},
                      }));
    expectCount("There are 4 object(s) in quarantine.", false, true);
}

TEST_F(QuarantinePageTest, ABackupFilePathOfMoreThan255CharactersStillNamesItsSet) {
    // A program folder deep enough that the backup file's full path has the 259
    // characters a path may have.
    const std::string stamp = formatDayCount(45352.5, userDecimalSeparator());
    const std::string tail = "Quarantine\\" + backupFileName(stamp);
    std::string folder = program_.withSlash();
    folder += std::string(259 - folder.size() - tail.size() - 1, 'd') + "\\";
    const QuarantineLayout deep{folder};
    ASSERT_EQ(deep.backupFile(stamp).size(), 259u);
    fs::create_directories(deep.folder());

    ui::Panel writer{window_, "Page3Writer", {0, 0, 600, 501}, RGB(255, 255, 255)};
    TQuarantinePage writing{writer, deep, totals_, [] {}};
    BackupSet set;
    set.files = {{"C:\\a\\x.exe", "x.exe"}};
    {
        IniFile index(deep.indexFile());
        ASSERT_TRUE(writing.WriteBackupSet(stamp, set, index));
    }
    ui::Panel reader{window_, "Page3Reader", {0, 0, 600, 501}, RGB(255, 255, 255)};
    TQuarantinePage reading{reader, deep, totals_, [] {}};
    reading.LoadQuarantineList();
    ASSERT_EQ(reading.Quarantine.count(), 1);
    EXPECT_EQ(reading.Quarantine.itemText(0, 0), backupFileName(stamp));
}

TEST_F(QuarantinePageTest, ShowsTheContentsOfTheSelectedSet) {
    const std::string file = planted_.write("a\\x.exe", "x");
    planted_.write("Folder\\f.txt", "f");
    const std::string folder = (planted_.path() / "Folder").string();
    key_.setString("Name", "bad", "BadKey");
    key_.setDword("Count", 7, "BadKey\\Sub");
    key_.setString("Home", "http://bad.example/", "Values");
    const std::string badKey = key_.path() + "\\BadKey";
    const std::string values = key_.path() + "\\Values";
    repairIntoPage({{"File: " + file},
            {"Folder: " + folder},
            {"Registry key: " + badKey},
            {"Registry value: \"Home\"; Location: \"" + values + "\""}});
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0], (std::vector<std::string>{"Backup-" + onlyStamp() + ".dat", dateOf(onlyStamp())}));
    expectCount("There are 1 object(s) in quarantine.", false, true);

    const int fullHeight = listHeight();
    EXPECT_FALSE(contentsShown());
    selectRow(0);
    EXPECT_TRUE(contentsShown());
    EXPECT_TRUE(testsupport::isEnabled(control("btnRestore")));
    EXPECT_LT(page_.Quarantine.bounds().bottom(), page_.Label23.bounds().y);
    EXPECT_EQ(page_.Memo.lines(), (std::vector<std::string>{
                                      "*** Total files quarantined: 1 ***",
                                      "*** Files quarantined ***",
                                      "   " + file,
                                      "",
                                      "*** Total folders quarantined: 1 ***",
                                      "*** Folders quarantined ***",
                                      "   " + folder,
                                      "",
                                      "*** Total registry items quarantined: 2 ***",
                                      "*** Registry items quarantined ***",
                                      "Windows Registry Editor Version 5.00",
                                      "",
                                      "[" + badKey + "]",
                                      "\"Name\"=\"bad\"",
                                      "",
                                      "[" + badKey + "\\Sub]",
                                      "\"Count\"=dword:00000007",
                                      "",
                                      "",
                                      "[" + values + "]",
                                      "\"Home\"=\"http://bad.example/\"",
                                  }));
    // A second click keeps one shrunk list; no selection gives the room back.
    const int shrunk = listHeight();
    selectRow(0);
    EXPECT_EQ(listHeight(), shrunk);
    page_.Quarantine.setSelected(0, false);
    page_.QuarantineClick();
    EXPECT_FALSE(contentsShown());
    EXPECT_EQ(listHeight(), fullHeight);
    EXPECT_FALSE(testsupport::isEnabled(control("btnRestore")));
}

TEST_F(QuarantinePageTest, RestoreBringsTheSetBackAndRemovesItsRow) {
    const std::string first = planted_.write("one\\bad.exe", "one");
    const std::string second = planted_.write("two\\bad.exe", "two");
    repairIntoPage({{"File: " + first}});
    repairIntoPage({{"File: " + second}});
    ASSERT_EQ(rows().size(), 2u);
    expectCount("There are 2 object(s) in quarantine.", false, true);
    const int fullHeight = listHeight();

    selectRow(0);
    testsupport::click(control("btnRestore"));
    EXPECT_EQ(readFile(first), "one");
    EXPECT_FALSE(fs::exists(second));
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_FALSE(contentsShown());
    EXPECT_EQ(listHeight(), fullHeight);
    EXPECT_TRUE(page_.Memo.lines().empty());
    expectCount("There are 1 object(s) in quarantine.", false, true);
    EXPECT_TRUE(IsWindowEnabled(window_.hwnd()));

    selectRow(0);
    testsupport::click(control("btnRestore"));
    EXPECT_EQ(readFile(second), "two");
    expectCount("There are currently no objects in quarantine.", false, false);
    EXPECT_TRUE(IniFile(layout_.indexFile()).sectionNames().empty());
    // Restoring does not change the quarantined total.
    EXPECT_EQ(totals_.ObjectsQuarantined, 2);
}

TEST_F(QuarantinePageTest, ASetWhoseBackupFileIsGoneIsReportedAndKept) {
    const std::string file = planted_.write("bad.exe", "bad");
    repairIntoPage({{"File: " + file}});
    ASSERT_EQ(rows().size(), 1u);
    const std::string backupFile = layout_.backupFile(onlyStamp());
    fs::remove(backupFile);
    const std::string warning =
        "The backup file \"" + backupFile + "\" cannot be read, so this backup cannot be shown or restored.";

    for (const bool restore : {false, true}) {
        testsupport::MessageBoxAnswers answers;
        answers.answer(IDOK);
        selectRow(0);
        if (restore) {
            answers.answer(IDOK);
            testsupport::click(control("btnRestore"));
        }
        for (const auto& call : answers.calls()) {
            EXPECT_EQ(call.text, warning);
            EXPECT_EQ(call.caption, "Warning");
        }
        EXPECT_FALSE(contentsShown());
        EXPECT_EQ(rows().size(), 1u);
        EXPECT_TRUE(IsWindowEnabled(window_.hwnd()));
    }
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(QuarantinePageTest, EmptyingRemovesEverySetAfterTheQuestion) {
    repairIntoPage({{"File: " + planted_.write("bad.exe", "bad")}});
    // A set folder the index does not know goes as well.
    fs::create_directories(layout_.setFolder("1234,5"));
    ASSERT_EQ(rows().size(), 1u);

    {
        testsupport::MessageBoxAnswers answers;
        answers.answer(IDNO);
        testsupport::click(control("btnEmpty"));
        ASSERT_EQ(answers.calls().size(), 1u);
        EXPECT_EQ(answers.calls()[0].text, "Are you sure you want to empty the quarantine?");
        EXPECT_EQ(answers.calls()[0].caption, "Warning");
        EXPECT_EQ(answers.calls()[0].flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    }
    EXPECT_EQ(rows().size(), 1u);
    EXPECT_TRUE(fs::exists(layout_.folder()));

    selectRow(0);
    {
        testsupport::MessageBoxAnswers answers;
        answers.answer(IDYES);
        testsupport::click(control("btnEmpty"));
    }
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(fs::exists(layout_.folder()));
    EXPECT_FALSE(fs::exists(layout_.indexFile()));
    EXPECT_EQ(totals_.ObjectsQuarantined, 0);
    EXPECT_EQ(totalsShown_, 1);
    EXPECT_FALSE(contentsShown());
    EXPECT_EQ(testsupport::windowText(control("lblQuarantine")), "There are currently no objects in quarantine.");
    EXPECT_FALSE(testsupport::isEnabled(control("btnEmpty")));
    EXPECT_TRUE(testsupport::isVisible(control("imgQuarantineEmpty")));
    EXPECT_FALSE(testsupport::isVisible(control("imgQuarantineFull")));
}

} // namespace
} // namespace repairtests
