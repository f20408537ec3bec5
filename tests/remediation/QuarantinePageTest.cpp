#include "remediation/RepairFixture.h"

#include "remediation/RegistrySnapshot.h"
#include "remediation/Quarantine/QuarantinePage.h"
#include "settings/DayCount.h"
#include "settings/SettingsFile.h"
#include "support/UiResponders.h"
#include "support/UiWindows.h"
#include "ui/Panel.h"

#include <algorithm>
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

// Where anyone may write the program folder (the 95 family), anyone may write the
// quarantine's files. Each case is an attack through a crafted "Quarantine.ini" entry
// or backup file: a set folder outside the quarantine that the restore would delete
// (both separators, "..", an absolute path), a registry backup that writes keys
// elsewhere, an INI entry of any file, a value deletion anywhere. Each set is listed
// as damaged, neither shown nor restored, and nothing outside the quarantine changes.
TEST_F(QuarantinePageTest, CraftedQuarantineFilesAreListedAsDamagedAndChangeNothing) {
    const std::string victimFile = program_.write("victim\\keep.txt", "keep");
    const std::string victimIni = planted_.write("victim.ini", "[boot]\r\nshell=explorer.exe\r\n");
    const std::string allowedIni = planted_.write("allowed.ini", "[boot]\r\nshell=explorer.exe\r\n");
    key_.setString("Data", "kept", "Outside");
    const std::string workshopRoot = key_.path() + "\\Workshop";
    page_.setRestoreScope({{allowedIni}, {workshopRoot}});
    const auto regFile = [](const std::string& keys) { return "REGEDIT4\r\n\r\n" + keys; };
    const std::string writesOutside =
        regFile("[" + key_.path() + "\\Backed]\r\n\"v\"=\"1\"\r\n[" + key_.path() + "\\Outside\\Planted]\r\n\"evil\"=\"1\"\r\n");
    const std::string outsideReg = planted_.write("outside.reg", regFile("[" + key_.path() + "\\Outside\\Planted]\r\n"));
    const std::string empty = "0\r\n0\r\n0\r\n";

    struct Crafted {
        const char* attack;
        std::string fileName;  // the index entry's FileName
        std::string stamp;     // its section
        std::string backupFile;  // relative to the quarantine folder, with its contents
        std::string contents;
        std::string regFile;     // a .reg file planted in the set folder, with its contents
        std::string regContents;
        bool nameRefused = false;  // at once, when the list is loaded
    };
    const std::string victimWithSlashes = [&] {
        std::string path = program_.withSlash() + "victim";
        for (char& c : path)
            c = c == '\\' ? '/' : c;
        return path;
    }();
    const Crafted cases[] = {
        {"slashes lead the set folder out of the quarantine", "Backup-/../victim.dat", "201", "victim.dat", empty, "", "", true},
        {"a stamp of \"..\" names the program folder", layout_.folder() + "\\Backup-...dat", "202", "Backup-...dat", empty, "", "", true},
        {"an absolute set folder", "Backup-" + victimWithSlashes + ".dat", "203", "", "", "", "", true},
        {"a drive-relative set folder", "Backup-C:victim.dat", "204", "", "", "", "", true},
        // Read as before, "victim.dat" gave an empty stamp: the quarantine folder itself.
        {"backslashes lead out of the quarantine", "Backup-..\\..\\victim.dat", "205", "", "", "", "", true},
        {"a registry backup outside the set folder", layout_.backupFile("1"), "1", "Backup-1.dat",
         "0\r\n0\r\n1\r\n" + outsideReg + "\r\n"},
        {"a registry backup writing a key beside its own", layout_.backupFile("2"), "2", "Backup-2.dat",
         "0\r\n0\r\n1\r\n" + layout_.setFolder("2") + "\\7.reg\r\n", "2\\7.reg", writesOutside},
        {"a registry backup of the workshop below a foreign root", layout_.backupFile("3"), "3", "Backup-3.dat",
         "0\r\n0\r\n1\r\n" + layout_.setFolder("3") + "\\7.reg\r\nLine=x\r\n", "3\\7.reg",
         regFile("[" + key_.path() + "\\Outside\\Planted]\r\n")},
        {"a registry backup that deletes a key", layout_.backupFile("4"), "4", "Backup-4.dat",
         "0\r\n0\r\n1\r\n" + layout_.setFolder("4") + "\\7.reg\r\n", "4\\7.reg",
         regFile("[-" + key_.path() + "\\Outside]\r\n")},
        {"an INI entry of a file no repair changes", layout_.backupFile("5"), "5", "Backup-5.dat",
         empty + "Line=x\r\nIniFile=" + victimIni + "\r\nIniSection=boot\r\nIniEntry=shell=evil.exe\r\n"},
        {"a value deletion below a foreign root", layout_.backupFile("6"), "6", "Backup-6.dat",
         empty + "Line=x\r\nRegistryAbsent=" + key_.path() + "\\Outside\\Data\r\n"},
        {"a stored name leading out of the set folder", layout_.backupFile("7"), "7", "Backup-7.dat",
         "1\r\n" + planted_.withSlash() + "taken.txt\r\n0\r\n0\r\nF1=../../victim/keep.txt\r\n"},
        {"a count with trailing characters", layout_.backupFile("8"), "8", "Backup-8.dat", "1x\r\n" + victimFile + "\r\n0\r\n0\r\n"},
    };
    {
        IniFile index(layout_.indexFile());
        for (const Crafted& c : cases) {
            index.writeString(c.stamp, "FileName", c.fileName);
            if (!c.backupFile.empty())
                program_.write("Quarantine\\" + c.backupFile, c.contents);
            if (!c.regFile.empty())
                program_.write("Quarantine\\" + c.regFile, c.regContents);
        }
        index.close();
    }
    const auto registryBefore = snapshotKey(key_.subkey());
    page_.LoadQuarantineList();
    ASSERT_EQ(rows().size(), std::size(cases));

    for (const Crafted& c : cases) {
        SCOPED_TRACE(c.attack);
        const std::string caption = c.fileName.substr(c.fileName.find_last_of('\\') + 1);
        const auto all = rows();
        const auto row = std::find_if(all.begin(), all.end(), [&](const auto& r) { return r[0] == caption; });
        ASSERT_NE(row, all.end()) << caption;
        const int index = static_cast<int>(row - all.begin());
        if (c.nameRefused)
            EXPECT_EQ((*row)[1], "damaged");
        testsupport::MessageBoxAnswers answers;
        answers.answerOthersWith(IDOK);
        selectRow(index);
        testsupport::click(control("btnRestore"));
        ASSERT_EQ(answers.calls().size(), 2u) << "shown and restored: one warning each";
        for (const auto& call : answers.calls())
            EXPECT_EQ(call.text.rfind("The backup \"" + caption + "\" is damaged, so it cannot be shown or restored: ", 0),
                      0u)
                << call.text;
        EXPECT_FALSE(contentsShown());
    }
    EXPECT_EQ(rows().size(), std::size(cases)) << "every damaged set stays listed";
    EXPECT_EQ(readFile(victimFile), "keep");
    EXPECT_EQ(readFile(victimIni), "[boot]\r\nshell=explorer.exe\r\n");
    EXPECT_EQ(snapshotKey(key_.subkey()), registryBefore);
    EXPECT_FALSE(fs::exists(planted_.withSlash() + "taken.txt"));
    EXPECT_TRUE(fs::exists(layout_.indexFile()));
}

} // namespace
} // namespace repairtests
