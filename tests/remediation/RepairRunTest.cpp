#include "remediation/RepairFixture.h"

#include "remediation/Quarantine/QuarantineDisk.h"
#include "remediation/Quarantine/RegExportText.h"
#include "remediation/RegistrySnapshot.h"
#include "settings/IniFile.h"
#include "support/ChildProcess.h"
#include "system/PathText.h"

#include <filesystem>

namespace repairtests {
namespace {

namespace fs = std::filesystem;
using testsupport::readFile;

using RepairRunTest = RepairFixture;

std::vector<std::string> sectionLines(const char* heading, const std::vector<std::string>& lines) {
    std::vector<std::string> section;
    bool inside = false;
    for (const auto& line : lines) {
        if (inside && (line.empty() || line.rfind("***", 0) == 0 || line == "Preparing quarantine files..."))
            break;
        if (inside)
            section.push_back(line);
        if (line == heading)
            inside = true;
    }
    return section;
}

std::vector<std::u16string> regLines(const std::string& file) { return decodeRegExport(readFile(file)).lines; }

TEST_F(RepairRunTest, QuarantinesFilesFolderKeyAndValues) {
    const std::string first = planted_.write("a\\x.exe", "first x");
    const std::string second = planted_.write("b\\x.exe", "second x");
    planted_.write("BadFolder\\inner.dll", "inner");
    const std::string folder = (planted_.path() / "BadFolder").string();
    key_.setString("Name", "bad", "BadKey");
    key_.setDword("Count", 7, "BadKey\\Sub");
    key_.setString("Start Page", "http://bad.example/", "Values");
    key_.setString("Bad", "C:\\bad.exe", "Values");
    key_.setString("Kept", "stays", "Values");
    const std::string badKey = key_.path() + "\\BadKey";
    const std::string values = key_.path() + "\\Values";

    const auto log = repair({
        {"File: " + first},
        {"File: " + second},
        {"Folder: " + folder},
        {"Registry key: " + badKey},
        {"Registry value: \"Start Page\"; Location: \"" + values + "\"", true},
        {"Registry value: \"Bad\"; Location: \"" + values + "\""},
    });

    EXPECT_EQ(log, (std::vector<std::string>{
                       "",
                       "*** MEMORY SCAN ***",
                       "",
                       "*** REPAIR PROGRESS ***",
                       "File " + quoted(first) + " moved to quarantine.",
                       "File " + quoted(second) + " moved to quarantine.",
                       "Registry key " + quoted(badKey) + " has been quarantined.",
                       "Registry value \"Start Page\" in " + quoted(values) + " has been quarantined.",
                       "Registry value \"Bad\" in " + quoted(values) + " has been quarantined.",
                       "",
                       "*** FOLDERS ***",
                       "Folder " + quoted(folder) + " has been moved into quarantine.",
                       "",
                       "*** REGISTRY VALUES ***",
                       "Registry value \"Start Page\" in " + quoted(values + "\\") + " has been reset.",
                       "Registry value \"Bad\" in " + quoted(values + "\\") + " has been deleted.",
                       "",
                       "*** REGISTRY KEYS ***",
                       "Registry key " + quoted(badKey) + " has been deleted.",
                       "",
                       "Preparing quarantine files...",
                       "Completed.",
                   }));
    EXPECT_EQ(totals_.ObjectsQuarantined, 6);
    EXPECT_EQ(totals_.ObjectsRemoved, 3);
    EXPECT_FALSE(rebootNeeded());

    // The objects left their places; the reset value is an empty string now.
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_FALSE(keyExists(key_.subkey() + "\\BadKey"));
    EXPECT_EQ(readRawValue(key_.subkey() + "\\Values", "Start Page"), (RawValue{REG_SZ, std::string(1, '\0')}));
    EXPECT_FALSE(readRawValue(key_.subkey() + "\\Values", "Bad").has_value());
    EXPECT_TRUE(readRawValue(key_.subkey() + "\\Values", "Kept").has_value());

    // The set: the index entry, the hidden quarantine folder, the backup file.
    const std::string stamp = onlyStamp();
    const std::string setFolder = layout_.setFolder(stamp);
    EXPECT_EQ(IniFile(layout_.indexFile()).readString(stamp, "FileName", ""), layout_.backupFile(stamp));
    EXPECT_TRUE(GetFileAttributesA(layout_.folder().c_str()) & FILE_ATTRIBUTE_HIDDEN);
    const BackupSet set = loadBackupSet(layout_, stamp, {});
    ASSERT_EQ(set.registryFiles.size(), 3u);
    EXPECT_EQ(readFile(layout_.backupFile(stamp)),
              "2\r\n" + first + "\r\n" + second + "\r\n1\r\n" + folder + "\r\n3\r\n" + set.registryFiles[0] + "\r\n" +
                  set.registryFiles[1] + "\r\n" + set.registryFiles[2] + "\r\nF2=x (2).exe\r\n");
    // Both files of the same name survive, each under a name of its own.
    EXPECT_EQ(readFile(setFolder + "\\x.exe"), "first x");
    EXPECT_EQ(readFile(setFolder + "\\x (2).exe"), "second x");
    EXPECT_EQ(readFile(setFolder + "\\BadFolder\\inner.dll"), "inner");
    for (const auto& regFile : set.registryFiles) {
        EXPECT_EQ(FolderPart(regFile), setFolder + "\\");
        EXPECT_EQ(regFile.substr(regFile.size() - 4), ".reg");
    }
    // The key's backup is the editor's whole export; each value's is cut down to it.
    const auto keyBackup = regLines(set.registryFiles[0]);
    ASSERT_GE(keyBackup.size(), 3u);
    EXPECT_EQ(keyBackup[0], u"Windows Registry Editor Version 5.00");
    EXPECT_NE(std::find(keyBackup.begin(), keyBackup.end(), u"\"Count\"=dword:00000007"), keyBackup.end());
    const std::u16string valuesKey(values.begin(), values.end());
    EXPECT_EQ(regLines(set.registryFiles[1]),
              (std::vector<std::u16string>{u"REGEDIT4", u"", u"[" + valuesKey + u"]",
                                           u"\"Start Page\"=\"http://bad.example/\""}));
    EXPECT_EQ(regLines(set.registryFiles[2]),
              (std::vector<std::u16string>{u"REGEDIT4", u"", u"[" + valuesKey + u"]", u"\"Bad\"=\"C:\\\\bad.exe\""}));
}

TEST_F(RepairRunTest, WithoutQuarantineFilesAreDeletedOrShredded) {
    const std::string plain = planted_.write("plain.exe", "plain");
    const std::string shredded = planted_.write("shred.exe", std::string(200000, 'x'));
    planted_.write("Folder\\f.txt", "f");
    const std::string folder = (planted_.path() / "Folder").string();
    key_.setString("Home", "http://bad.example/", "Values");
    const std::string values = key_.path() + "\\Values";
    const std::string goneKey = key_.path() + "\\NeverThere";

    const auto deleted = repair({{"File: " + plain}, {"Folder: " + folder}}, {false, false});
    EXPECT_EQ(sectionLines("*** REPAIR PROGRESS ***", deleted),
              (std::vector<std::string>{"File " + quoted(plain) + " removed."}));
    EXPECT_EQ(sectionLines("*** FOLDERS ***", deleted),
              (std::vector<std::string>{"Folder " + quoted(folder) + " has been deleted."}));

    const auto shreddedLog = repair({{"Cookie: " + shredded},
                                     {"Registry value: \"Home\"; Location: \"" + values + "\"", true},
                                     {"Registry key: " + goneKey}},
                                    {false, true});
    EXPECT_EQ(sectionLines("*** REPAIR PROGRESS ***", shreddedLog),
              (std::vector<std::string>{"Removing " + quoted(shredded) + "... OK"}));
    EXPECT_EQ(sectionLines("*** REGISTRY VALUES ***", shreddedLog),
              (std::vector<std::string>{"Registry value \"Home\" in " + quoted(values + "\\") + " has been reset."}));
    // A key that is already gone reads as deleted but is not counted.
    EXPECT_EQ(sectionLines("*** REGISTRY KEYS ***", shreddedLog),
              (std::vector<std::string>{"Registry key " + quoted(goneKey) + " has been deleted."}));

    EXPECT_FALSE(fs::exists(plain));
    EXPECT_FALSE(fs::exists(shredded));
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(readRawValue(key_.subkey() + "\\Values", "Home"), (RawValue{REG_SZ, std::string(1, '\0')}));
    EXPECT_EQ(totals_.ObjectsRemoved, 4);
    EXPECT_EQ(totals_.ObjectsQuarantined, 0);
    EXPECT_FALSE(fs::exists(layout_.folder()));
    EXPECT_FALSE(fs::exists(layout_.indexFile()));
    EXPECT_FALSE(rebootNeeded());
}

TEST_F(RepairRunTest, LockedFilesAreLeftForTheNextStart) {
    const std::string shredLocked = planted_.write("locked1.exe", "locked");
    const std::string deleteLocked = planted_.write("locked2.exe", "locked");
    const testsupport::ChildProcess holder1({"hold-exclusive", shredLocked});
    const testsupport::ChildProcess holder2({"hold-exclusive", deleteLocked});

    const auto shredLog = repair({{"File: " + shredLocked}}, {false, true});
    EXPECT_EQ(sectionLines("*** REPAIR PROGRESS ***", shredLog),
              (std::vector<std::string>{"Removing " + quoted(shredLocked) +
                                        "... FAILED, file has been set to be deleted on next Windows reboot."}));
    EXPECT_TRUE(rebootNeeded());

    const auto deleteLog = repair({{"File: " + deleteLocked}}, {false, false});
    EXPECT_EQ(sectionLines("*** REPAIR PROGRESS ***", deleteLog),
              (std::vector<std::string>{"File " + quoted(deleteLocked) +
                                        " was NOT removed! File has been set to be deleted on next Windows reboot."}));
    EXPECT_TRUE(rebootNeeded());
    EXPECT_EQ(totals_.ObjectsRemoved, 0);
}

// A file that can be neither moved nor copied into the set has no backup: only the
// user decides, once for all such files of a repair, whether it goes at the next start
// anyway. No (the default button) leaves every one in place.
TEST_F(RepairRunTest, LockedFilesThatCannotEvenBeCopiedGoAtTheNextStartOnlyWhenTheUserSaysSo) {
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        const std::string prefix = answer == IDYES ? "yes" : "no";
        const std::string first = planted_.write(prefix + "1.exe", "locked");
        const std::string second = planted_.write(prefix + "2.exe", "locked");
        const std::string movable = planted_.write(prefix + "3.exe", "movable");
        const testsupport::ChildProcess holder1({"hold-exclusive", first});
        const testsupport::ChildProcess holder2({"hold-exclusive", second});
        asked_.clear();
        boxAnswer_ = answer;

        const auto log = repair({{"File: " + first}, {"File: " + movable}, {"File: " + second}});
        ASSERT_EQ(asked_.size(), 1u) << "one question for the whole repair";
        EXPECT_EQ(asked_[0].caption, "Confirm");
        EXPECT_EQ(asked_[0].flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
        EXPECT_EQ(asked_[0].text, "2 file(s) could be neither moved nor copied into the quarantine, so no backup of "
                                  "them can be kept:\r\n\r\n" + first + "\r\n" + second +
                                  "\r\n\r\nShould they be deleted on next Windows reboot without a backup? They "
                                  "cannot be restored afterwards.");
        const std::string outcome = answer == IDYES
                                        ? " to quarantine! File has been set to be deleted on next Windows reboot "
                                          "without a backup."
                                        : " to quarantine! The file has been left in place.";
        EXPECT_EQ(sectionLines("*** REPAIR PROGRESS ***", log),
                  (std::vector<std::string>{"File " + quoted(movable) + " moved to quarantine.",
                                            "Unable to move file " + quoted(first) + outcome,
                                            "Unable to move file " + quoted(second) + outcome}));
        EXPECT_EQ(rebootNeeded(), answer == IDYES);
        EXPECT_TRUE(fs::exists(first));
        EXPECT_TRUE(fs::exists(second));
    }
}

TEST_F(RepairRunTest, EveryMoveFailedLeavesNoSetBehind) {
    const std::string locked = planted_.write("locked.exe", "locked");
    const testsupport::ChildProcess holder({"hold-exclusive", locked});
    const std::string gone = (planted_.path() / "Gone").string();

    boxAnswer_ = IDNO;
    const auto log = repair({{"File: " + locked}, {"Folder: " + gone}, {"Registry key: " + key_.path() + "\\Absent"}});
    // The file's outcome waits for the one question after the other findings.
    EXPECT_EQ(sectionLines("*** REPAIR PROGRESS ***", log),
              (std::vector<std::string>{
                  "Registry key " + quoted(key_.path() + "\\Absent") +
                      " could not be quarantined. Unable to export registry key.",
                  "Unable to move file " + quoted(locked) + " to quarantine! The file has been left in place.",
              }));
    EXPECT_EQ(sectionLines("*** FOLDERS ***", log),
              (std::vector<std::string>{"Folder " + quoted(gone) + " could not be moved into quarantine."}));
    EXPECT_FALSE(rebootNeeded());  // nothing is deleted at the next start without a backup
    EXPECT_TRUE(fs::exists(locked));
    EXPECT_EQ(totals_.ObjectsQuarantined, 0);
    EXPECT_TRUE(IniFile(layout_.indexFile()).sectionNames().empty());
    // The quarantine folder may stay; no set folder or backup file does.
    EXPECT_TRUE(!fs::exists(layout_.folder()) || fs::is_empty(layout_.folder()));
}

TEST_F(RepairRunTest, RegistryOnlySetListsNoFilesOrFolders) {
    key_.setString("Toolbar", "{bad}", "Values");
    const std::string values = key_.path() + "\\Values";
    repair({{"Registry value: \"Toolbar\"; Location: \"" + values + "\""}});
    const BackupSet set = loadBackupSet(layout_, onlyStamp(), {});
    EXPECT_TRUE(set.files.empty());
    EXPECT_TRUE(set.folders.empty());
    EXPECT_EQ(set.registryFiles.size(), 1u);
    EXPECT_EQ(readFile(layout_.backupFile(onlyStamp())).substr(0, 9), "0\r\n0\r\n1\r\n");
}

TEST_F(RepairRunTest, TheShredderIsIgnoredWhileQuarantining) {
    const std::string file = planted_.write("keep.exe", "content");
    const auto log = repair({{"File: " + file}}, {true, true});
    EXPECT_EQ(sectionLines("*** REPAIR PROGRESS ***", log),
              (std::vector<std::string>{"File " + quoted(file) + " moved to quarantine."}));
    EXPECT_EQ(readFile(layout_.setFolder(onlyStamp()) + "\\keep.exe"), "content");
}

TEST_F(RepairRunTest, ProcessesAreTerminatedAndResistingOnesReported) {
    testsupport::ChildProcess running({"sleep"});
    const std::string missingPath = "C:\\nowhere\\resists.exe";
    const auto log = repair({
        {"Process in memory [PID " + std::to_string(running.id()) + "]: " + running.executable()},
        {"Process in memory [PID 4194300]: " + missingPath},
    });
    EXPECT_EQ(sectionLines("*** MEMORY SCAN ***", log),
              (std::vector<std::string>{
                  "Running process " + quoted(running.executable()) + " terminated from memory.",
                  "Running process " + quoted(missingPath) + " could not be killed from memory!",
              }));
    EXPECT_TRUE(running.waitForExit(5000));
    EXPECT_EQ(totals_.ObjectsRemoved, 1);
    // The second attempt, after Explorer was stopped, fails as well: one box, no log line.
    EXPECT_NE(std::find(log.begin(), log.end(), "*** PROBLEMATIC PROCESSES ***"), log.end());
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0].text, "Unable to kill process " + quoted(missingPath) +
                                  "! This process is probably related to other running processes.");
    EXPECT_EQ(asked_[0].caption, "Warning");
    EXPECT_EQ(asked_[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_TRUE(explorerRunning());
}

} // namespace
} // namespace repairtests
