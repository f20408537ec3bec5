#include "remediation/RepairFixture.h"

#include "remediation/Quarantine/QuarantineDisk.h"
#include "remediation/Quarantine/RestoreSet.h"
#include "remediation/RegistrySnapshot.h"
#include "settings/IniFile.h"

#include <filesystem>

namespace repairtests {
namespace {

namespace fs = std::filesystem;
using testsupport::readFile;

class RestoreTest : public RepairFixture {
protected:
    // Restores the only set and settles it; true when the set is gone afterwards.
    bool restoreOnlySet() {
        const std::string stamp = onlyStamp();
        const BackupSet set = loadBackupSet(layout_, stamp, {});
        const BackupSet left = restoreBackupSet(layout_, stamp, set);
        return settleRestoredSet(layout_, stamp, set, left);
    }

    std::string valueFinding(const std::string& name, const std::string& keyPath) const {
        return "Registry value: \"" + name + "\"; Location: \"" + keyPath + "\"";
    }
};

std::string longText(std::size_t length) {
    std::string text;
    while (text.size() < length)
        text += "C:\\Program Files\\\"Bad\" Tool\\";
    return text.substr(0, length);
}

std::string bytes(std::size_t length) {
    std::string data;
    for (std::size_t i = 0; i < length; ++i)
        data += static_cast<char>(i * 7 % 256);
    return data;
}

std::string zeroEnded(const std::string& text) { return text + '\0'; }

TEST_F(RestoreTest, EveryObjectComesBackExactlyAndTheSetGoes) {
    struct TypedValue {
        const char* name;
        RawValue value;
    };
    const TypedValue typed[] = {
        {"String", {REG_SZ, zeroEnded("hello")}},
        {"Long string", {REG_SZ, zeroEnded(longText(300))}},
        {"Expand", {REG_EXPAND_SZ, zeroEnded("%SystemRoot%\\x")}},
        {"Long expand", {REG_EXPAND_SZ, zeroEnded("%SystemRoot%\\" + longText(200))}},
        {"Multi", {REG_MULTI_SZ, std::string("one\0two\0\0", 9)}},
        {"Long multi", {REG_MULTI_SZ, zeroEnded(longText(120)) + zeroEnded(longText(90)) + '\0'}},
        {"Dword", {REG_DWORD, std::string("\x78\x56\x34\x12", 4)}},
        {"Binary", {REG_BINARY, bytes(4)}},
        {"Long binary", {REG_BINARY, bytes(200)}},
        {"dir\\name", {REG_SZ, zeroEnded("a name with a backslash")}},
        {"", {REG_SZ, zeroEnded("the default value")}},
    };
    const std::string typesKey = key_.subkey() + "\\Types";
    for (const auto& value : typed)
        writeRawValue(typesKey, value.name, value.value);
    writeRawValue(typesKey, "Untouched", {REG_SZ, zeroEnded("stays")});
    key_.setString("Name", "bad", "BadKey");
    writeRawValue(key_.subkey() + "\\BadKey\\Sub\\Deeper", "Blob", {REG_BINARY, bytes(150)});
    writeRawValue(key_.subkey() + "\\BadKey\\Sub", "Path", {REG_EXPAND_SZ, zeroEnded("%SystemRoot%\\" + longText(100))});
    const std::string first = planted_.write("a\\x.exe", "first x");
    const std::string second = planted_.write("deep\\b\\x.exe", "second x");
    planted_.write("BadFolder\\sub\\inner.dll", bytes(5000));
    const std::string folder = (planted_.path() / "BadFolder").string();
    const auto before = snapshotKey(key_.subkey());

    std::vector<RepairItem> items = {{"File: " + first}, {"File: " + second}, {"Folder: " + folder},
                                     {"Registry key: " + key_.path() + "\\BadKey"}};
    for (const auto& value : typed)
        items.push_back({valueFinding(value.name, key_.path() + "\\Types")});
    repair(items);
    ASSERT_EQ(totals_.ObjectsQuarantined, 4 + static_cast<int>(std::size(typed)));
    const auto afterRepair = snapshotKey(typesKey);
    EXPECT_EQ(afterRepair.size(), 2u);  // the key itself and "Untouched"
    // A restore into folders that are gone recreates them.
    fs::remove_all(planted_.path() / "deep");

    EXPECT_TRUE(restoreOnlySet());
    EXPECT_TRUE(asked_.empty());
    EXPECT_EQ(snapshotKey(key_.subkey()), before);
    EXPECT_EQ(readFile(first), "first x");
    EXPECT_EQ(readFile(second), "second x");
    EXPECT_EQ(readFile(folder + "\\sub\\inner.dll"), bytes(5000));
    EXPECT_TRUE(IniFile(layout_.indexFile()).sectionNames().empty());
    EXPECT_TRUE(fs::is_empty(layout_.folder()));
}

TEST_F(RestoreTest, APartlyRestoredSetKeepsExactlyWhatDidNotComeBack) {
    const std::string first = planted_.write("a\\x.exe", "first x");
    const std::string second = planted_.write("b\\x.exe", "second x");
    key_.setString("Home", "http://bad.example/", "Values");
    repair({{"File: " + first}, {"File: " + second}, {valueFinding("Home", key_.path() + "\\Values")}});
    const std::string stamp = onlyStamp();
    const std::string setFolder = layout_.setFolder(stamp);

    // The second file's folder has become a file: it cannot go back there.
    const fs::path blocked = planted_.path() / "b";
    fs::remove_all(blocked);
    planted_.write("b", "in the way");
    EXPECT_FALSE(restoreOnlySet());
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0].text,
              "The file \"x.exe\" could not be moved to its original location at " + quoted(blocked.string()) + ".");
    EXPECT_EQ(asked_[0].caption, "Warning");
    EXPECT_EQ(readFile(first), "first x");
    EXPECT_EQ(key_.string("Home"), std::nullopt);  // the value lives in the subkey:
    EXPECT_EQ(readRawValue(key_.subkey() + "\\Values", "Home"), (RawValue{REG_SZ, zeroEnded("http://bad.example/")}));

    EXPECT_EQ(readFile(layout_.backupFile(stamp)), "1\r\n" + second + "\r\n0\r\n0\r\nF1=x (2).exe\r\n");
    std::vector<std::string> inSet;
    for (const auto& entry : fs::directory_iterator(setFolder))
        inSet.push_back(entry.path().filename().string());
    EXPECT_EQ(inSet, (std::vector<std::string>{"x (2).exe"}));
    EXPECT_EQ(IniFile(layout_.indexFile()).readString(stamp, "FileName", ""), layout_.backupFile(stamp));

    // Once the way is clear, trying again brings the rest back and the set goes.
    fs::remove(blocked);
    EXPECT_TRUE(restoreOnlySet());
    EXPECT_EQ(readFile(second), "second x");
    EXPECT_FALSE(fs::exists(setFolder));
    EXPECT_TRUE(IniFile(layout_.indexFile()).sectionNames().empty());
}

// A restore never overwrites: a file the user has put at the original path since the
// repair stays, the quarantined one stays in its set, and the message names it.
TEST_F(RestoreTest, AFileThatHasTakenTheOriginalPlaceIsNeverOverwritten) {
    const std::string bad = planted_.write("x.exe", "quarantined");
    const std::string other = planted_.write("y.exe", "quarantined y");
    repair({{"File: " + bad}, {"File: " + other}});
    const std::string stamp = onlyStamp();
    planted_.write("x.exe", "the user's new file");

    EXPECT_FALSE(restoreOnlySet());
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0].text, "The file \"x.exe\" could not be moved to its original location at " +
                                  quoted(planted_.path().string()) + ": something of that name is already there.");
    EXPECT_EQ(readFile(bad), "the user's new file");
    EXPECT_EQ(readFile(other), "quarantined y");
    EXPECT_EQ(readFile(layout_.setFolder(stamp) + "\\x.exe"), "quarantined");
    EXPECT_EQ(readFile(layout_.backupFile(stamp)), "1\r\n" + bad + "\r\n0\r\n0\r\n");
}

TEST_F(RestoreTest, SameNameFoldersAreKeptApartAndNeverMerged) {
    planted_.write("one\\Tool\\a.txt", "from one");
    planted_.write("two\\Tool\\a.txt", "from two");
    const std::string firstTool = (planted_.path() / "one" / "Tool").string();
    const std::string secondTool = (planted_.path() / "two" / "Tool").string();
    repair({{"Folder: " + firstTool}, {"Folder: " + secondTool}});
    const std::string setFolder = layout_.setFolder(onlyStamp());
    EXPECT_EQ(readFile(setFolder + "\\Tool\\a.txt"), "from one");
    EXPECT_EQ(readFile(setFolder + "\\Tool (2)\\a.txt"), "from two");

    // A folder that has appeared in the place of the renamed one since is not merged.
    planted_.write("two\\Tool\\new.txt", "new");
    EXPECT_FALSE(restoreOnlySet());
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0].text, "The folder \"Tool\" could not be moved to its original location at " +
                                  quoted((planted_.path() / "two").string()) +
                                  ": something of that name is already there.");
    EXPECT_EQ(readFile(firstTool + "\\a.txt"), "from one");
    EXPECT_FALSE(fs::exists(secondTool + "\\a.txt"));

    fs::remove_all(secondTool);
    EXPECT_TRUE(restoreOnlySet());
    EXPECT_EQ(readFile(secondTool + "\\a.txt"), "from two");
}

} // namespace
} // namespace repairtests
