// The quarantine's promise: when a step of a quarantining repair or of a restore fails,
// every object the user had is still in its place or in a set the quarantine lists,
// and the log (or the restore's message) says which.
#include "remediation/RepairFixture.h"

#include "remediation/Quarantine/QuarantineDisk.h"
#include "remediation/Quarantine/RestoreSet.h"
#include "remediation/RegistrySnapshot.h"
#include "settings/IniFile.h"
#include "support/ChildProcess.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace repairtests {
namespace {

namespace fs = std::filesystem;
using testsupport::ChildProcess;
using testsupport::readFile;

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class NothingLostTest : public RepairFixture {
protected:
    // As when the disk refuses the backup file.
    bool writeSet(const std::string& stamp, const BackupSet& set, IniFile& index) override {
        return !refuseBackupFile_ && RepairFixture::writeSet(stamp, set, index);
    }

    // The sets the quarantine lists, with what each holds.
    std::vector<std::pair<std::string, BackupSet>> listedSets() const {
        std::vector<std::pair<std::string, BackupSet>> sets;
        const IniFile index(layout_.indexFile());
        for (const std::string& stamp : index.sectionNames())
            sets.emplace_back(stamp, loadBackupSet(layout_, stamp, {}));
        return sets;
    }
    // A file or folder that a listed set holds, in the set folder.
    bool inListedSet(const std::string& path) const {
        for (const auto& [stamp, set] : listedSets())
            for (const auto* objects : {&set.files, &set.folders})
                for (const QuarantinedObject& object : *objects)
                    if (object.originalPath == path && fs::exists(layout_.setFolder(stamp) + "\\" + object.storedName))
                        return true;
        return false;
    }
    std::size_t listedRegistryBackups() const {
        std::size_t count = 0;
        for (const auto& [stamp, set] : listedSets())
            for (const std::string& regFile : set.registryFiles)
                count += fs::exists(regFile) ? 1 : 0;
        return count;
    }
    std::vector<std::string> listedStamps() const { return IniFile(layout_.indexFile()).sectionNames(); }
    // Restores every listed set that is not among the given ones.
    void restoreSetsBut(const std::vector<std::string>& earlier) {
        for (const auto& [stamp, set] : listedSets())
            if (std::find(earlier.begin(), earlier.end(), stamp) == earlier.end())
                settleRestoredSet(layout_, stamp, set, restoreBackupSet(layout_, stamp, set));
    }

    bool refuseBackupFile_ = false;
};

// The objects of one repair: a file, a folder, a registry key and a value, and the
// object whose step fails.
struct Planted {
    std::string file;
    std::string folder;
    std::string key;        // below the test key
    std::string valueKey;   // below the test key, holding "Home"
};

TEST_F(NothingLostTest, EachFailingStepOfAQuarantiningRepairLosesNothing) {
    struct Step {
        const char* what;
        // Makes the step fail for the round's extra object (a file or a key path) and
        // returns what keeps the condition up; the lines the log must hold.
        std::function<std::shared_ptr<void>(const std::string& extra)> makeFail;
        std::function<std::vector<std::string>(const std::string& extra, const Planted&)> logSays;
        bool extraIsKey = false;
        bool setWritten = true;
    };
    const auto quoted = [this](const std::string& text) { return this->quoted(text); };
    const auto putBack = [quoted](const std::string& extra, const Planted& planted) {
        return std::vector<std::string>{"File " + quoted(planted.file) + " is back in its place.",
                                        "File " + quoted(extra) + " is back in its place.",
                                        "Folder " + quoted(planted.folder) + " is back in its place."};
    };
    const Step steps[] = {
        {"the copy into the set",
         [](const std::string& extra) { return std::make_shared<ChildProcess>(std::vector<std::string>{"hold-exclusive", extra}); },
         [quoted](const std::string& extra, const Planted&) {
             return std::vector<std::string>{"Unable to move file " + quoted(extra) +
                                             " to quarantine! The file has been left in place."};
         }},
        {"the move of a locked file",
         [](const std::string& extra) { return std::make_shared<ChildProcess>(std::vector<std::string>{"hold", extra}); },
         [quoted](const std::string& extra, const Planted&) {
             return std::vector<std::string>{"File " + quoted(extra) +
                                             " has been copied to quarantine and set to be deleted on next Windows "
                                             "reboot."};
         }},
        {"the backup file write",
         [this](const std::string&) {
             refuseBackupFile_ = true;
             return std::shared_ptr<void>(nullptr, [this](void*) { refuseBackupFile_ = false; });
         },
         putBack, false, false},
        {"the Quarantine.ini write",
         [this](const std::string&) {
             return std::make_shared<ChildProcess>(std::vector<std::string>{"hold-exclusive", layout_.indexFile()});
         },
         putBack, false, false},
        {"the registry export",
         [](const std::string&) { return std::shared_ptr<void>(); },
         [quoted](const std::string& extra, const Planted&) {
             return std::vector<std::string>{"Registry key " + quoted(extra) +
                                             " could not be quarantined. Unable to export registry key."};
         },
         true},
    };
    // An older set that every round must leave listed.
    program_.write("Quarantine.ini", "[1]\r\nFileName=" + layout_.backupFile("1") + "\r\n");
    program_.write("Quarantine\\Backup-1.dat", "0\r\n0\r\n0\r\n");
    const std::string olderIndex = readFile(layout_.indexFile());

    int round = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::string name = "round" + std::to_string(++round);
        Planted planted{planted_.write(name + "\\plain.exe", "plain"), (planted_.path() / name / "Folder").string(),
                        key_.subkey() + "\\" + name + "Key", key_.subkey() + "\\" + name + "Values"};
        planted_.write(name + "\\Folder\\inner.txt", "inner");
        key_.setString("Data", "kept", name + "Key");
        key_.setString("Home", "http://bad.example/", name + "Values");
        // A key name may hold a double quote, which no export command line can carry.
        const std::string quotedKey = name + "\"Quoted";
        const std::string extra = step.extraIsKey ? key_.path() + "\\" + quotedKey
                                                  : planted_.write(name + "\\extra.exe", "extra");
        if (step.extraIsKey)
            key_.setString("Data", "kept", quotedKey);
        const std::string keyPath = "HKEY_CURRENT_USER\\" + planted.key;
        const std::string valueKeyPath = "HKEY_CURRENT_USER\\" + planted.valueKey;
        const std::size_t backupsBefore = listedRegistryBackups();
        const std::vector<std::string> stampsBefore = listedStamps();

        const Statistics totalsBefore = totals_;
        std::vector<std::string> log;
        {
            const std::shared_ptr<void> failing = step.makeFail(extra);
            log = repair({{"File: " + planted.file},
                          {"Folder: " + planted.folder},
                          {"Registry key: " + keyPath},
                          {"Registry value: \"Home\"; Location: \"" + valueKeyPath + "\""},
                          {step.extraIsKey ? "Registry key: " + extra : "File: " + extra}});
        }
        for (const std::string& line : step.logSays(extra, planted))
            EXPECT_TRUE(contains(log, line)) << line;

        for (const std::string& path : {planted.file, planted.folder})
            EXPECT_TRUE(fs::exists(path) || inListedSet(path)) << path;
        if (!step.extraIsKey)
            EXPECT_TRUE(fs::exists(extra) || inListedSet(extra)) << extra;
        else
            EXPECT_TRUE(keyExists(key_.subkey() + "\\" + quotedKey));
        const bool registryInPlace = keyExists(planted.key) && readRawValue(planted.valueKey, "Home");
        EXPECT_TRUE(registryInPlace || listedRegistryBackups() == backupsBefore + 2);
        EXPECT_EQ(listedStamps().size(), stampsBefore.size() + (step.setWritten ? 1 : 0));
        if (!step.setWritten) {
            // Everything was put back: nothing counts as quarantined or removed.
            EXPECT_EQ(totals_.ObjectsQuarantined, totalsBefore.ObjectsQuarantined);
            EXPECT_EQ(totals_.ObjectsRemoved, totalsBefore.ObjectsRemoved);
        }
        EXPECT_EQ(readFile(layout_.indexFile()).rfind(olderIndex, 0), 0u) << "the older set stays listed";

        // The restore brings back whatever went into the set.
        restoreSetsBut(stampsBefore);
        for (const std::string& path : {planted.file, planted.folder})
            EXPECT_TRUE(fs::exists(path)) << path;
        EXPECT_EQ(readFile(planted.folder + "\\inner.txt"), "inner");
        EXPECT_TRUE(keyExists(planted.key));
        EXPECT_EQ(readRawValue(planted.valueKey, "Home"), (RawValue{REG_SZ, std::string("http://bad.example/") + '\0'}));
        if (step.extraIsKey) {
            EXPECT_TRUE(keyExists(key_.subkey() + "\\" + quotedKey));
        } else {
            EXPECT_EQ(readFile(extra), "extra");
        }
        asked_.clear();
    }
}

// A restore that fails at one object leaves that object in its set, still listed and
// named by the restore's message; everything else comes back. Once the way is clear
// the next restore brings the rest back and the set goes.
TEST_F(NothingLostTest, EachFailingObjectOfARestoreStaysInItsSet) {
    enum class Object { FirstFile, SecondFile, Folder, Value, Key };
    const Object objects[] = {Object::FirstFile, Object::SecondFile, Object::Folder, Object::Value, Object::Key};
    int round = 0;
    for (const Object failing : objects) {
        const std::string name = "restore" + std::to_string(++round);
        SCOPED_TRACE(name);
        const std::string first = planted_.write(name + "\\a\\x.exe", "first");
        const std::string second = planted_.write(name + "\\b\\y.exe", "second");
        planted_.write(name + "\\f\\Tool\\inner.txt", "inner");
        const std::string folder = (planted_.path() / name / "f" / "Tool").string();
        key_.setString("Home", "http://bad.example/", name + "Values");
        key_.setString("Data", "kept", name + "Key");
        const std::string valueKey = key_.path() + "\\" + name + "Values";
        const std::string badKey = key_.path() + "\\" + name + "Key";
        repair({{"File: " + first},
                {"File: " + second},
                {"Folder: " + folder},
                {"Registry value: \"Home\"; Location: \"" + valueKey + "\""},
                {"Registry key: " + badKey}});
        ASSERT_EQ(listedSets().size(), 1u);
        const auto [stamp, set] = listedSets().front();
        ASSERT_EQ(set.registryFiles.size(), 2u);

        // What makes this object's restore fail, and the name its message gives.
        std::unique_ptr<ChildProcess> holder;
        std::string named;
        std::string wayBlocked;
        switch (failing) {
        case Object::FirstFile:  // the user has put a file of that name there since
            planted_.write(name + "\\a\\x.exe", "the user's new file");
            named = "\"x.exe\"";
            break;
        case Object::SecondFile:  // its folder has become a file
            fs::remove_all(planted_.path() / name / "b");
            wayBlocked = planted_.write(name + "\\b", "in the way");
            named = "\"y.exe\"";
            break;
        case Object::Folder:  // a folder of that name has appeared
            planted_.write(name + "\\f\\Tool\\new.txt", "new");
            named = "\"Tool\"";
            break;
        case Object::Value:  // the registry editor cannot read the backup
        case Object::Key: {
            const std::string& regFile = set.registryFiles[failing == Object::Value ? 0 : 1];
            holder = std::make_unique<ChildProcess>(std::vector<std::string>{"hold-exclusive", regFile});
            named = quoted(regFile);
            break;
        }
        }
        const BackupSet left = restoreBackupSet(layout_, stamp, set);
        EXPECT_FALSE(settleRestoredSet(layout_, stamp, set, left));
        holder.reset();
        ASSERT_EQ(asked_.size(), 1u);
        EXPECT_NE(asked_[0].text.find(named), std::string::npos) << asked_[0].text;

        // Each object is back or in the listed set, never neither.
        EXPECT_EQ(listedStamps(), (std::vector<std::string>{stamp}));
        EXPECT_EQ(readFile(first), failing == Object::FirstFile ? "the user's new file" : "first");
        EXPECT_TRUE(failing == Object::FirstFile ? inListedSet(first) : !inListedSet(first));
        EXPECT_TRUE(failing == Object::SecondFile ? inListedSet(second) : readFile(second) == "second");
        EXPECT_TRUE(failing == Object::Folder ? inListedSet(folder) : readFile(folder + "\\inner.txt") == "inner");
        EXPECT_EQ(readRawValue(key_.subkey() + "\\" + name + "Values", "Home").has_value(), failing != Object::Value);
        EXPECT_EQ(keyExists(key_.subkey() + "\\" + name + "Key"), failing != Object::Key);
        EXPECT_EQ(listedRegistryBackups(), failing == Object::Value || failing == Object::Key ? 1u : 0u);

        // The way cleared, the rest comes back and the set goes.
        if (failing == Object::FirstFile)
            fs::remove(first);
        if (!wayBlocked.empty())
            fs::remove(wayBlocked);
        if (failing == Object::Folder)
            fs::remove_all(folder);
        const auto [again, rest] = listedSets().front();
        EXPECT_TRUE(settleRestoredSet(layout_, again, rest, restoreBackupSet(layout_, again, rest)));
        EXPECT_EQ(readFile(first), "first");
        EXPECT_EQ(readFile(second), "second");
        EXPECT_EQ(readFile(folder + "\\inner.txt"), "inner");
        EXPECT_TRUE(readRawValue(key_.subkey() + "\\" + name + "Values", "Home").has_value());
        EXPECT_TRUE(keyExists(key_.subkey() + "\\" + name + "Key"));
        EXPECT_TRUE(listedStamps().empty());
        asked_.clear();
    }
}

} // namespace
} // namespace repairtests
