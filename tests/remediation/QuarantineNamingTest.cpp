#include "remediation/Quarantine/PlainName.h"
#include "remediation/Quarantine/QuarantineLayout.h"
#include "remediation/Quarantine/StoredName.h"
#include "remediation/Quarantine/UniqueRegFileName.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(StoredName, ATakenNameGetsTheFirstFreeNumber) {
    struct Case {
        const char* name;
        bool isFolder;
        std::set<std::string> taken;
        const char* stored;
    };
    const Case cases[] = {
        {"x.exe", false, {}, "x.exe"},
        {"x.exe", false, {"x.exe"}, "x (2).exe"},
        {"x.exe", false, {"x.exe", "x (2).exe", "x (3).exe"}, "x (4).exe"},
        {"archive.tar.gz", false, {"archive.tar.gz"}, "archive.tar (2).gz"},
        {"README", false, {"README"}, "README (2)"},
        {".hidden", false, {".hidden"}, ".hidden (2)"},
        {"Tool.v2", true, {"Tool.v2"}, "Tool.v2 (2)"},
    };
    for (const auto& c : cases) {
        const auto taken = [&](const std::string& name) { return c.taken.count(name) > 0; };
        EXPECT_EQ(freeStoredName(c.name, c.isFolder, taken), c.stored) << c.name;
    }
}

TEST(UniqueRegFileName, DrawsUntilTheNameIsFree) {
    std::set<std::string> asked;
    const auto exists = [&](const std::string& name) {
        asked.insert(name);
        return asked.size() <= 3;  // the first three names drawn exist already
    };
    const std::string name = UniqueRegFileName("C:\\Q\\45352,5", ".reg", exists);
    EXPECT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked.count(name), 1u);
    const std::string prefix = "C:\\Q\\45352,5\\";
    ASSERT_EQ(name.compare(0, prefix.size(), prefix), 0) << name;
    ASSERT_GT(name.size(), prefix.size() + 4);
    const std::string number = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    EXPECT_EQ(name.substr(name.size() - 4), ".reg");
    EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << number;
    EXPECT_LE(std::stoll(number), 2147483646LL);
}

// Names read from the quarantine's files, which anyone may write where the program
// folder is open to all (the 95 family): each refused one would let a crafted file
// name something outside its folder.
TEST(PlainName, OnlyANameDirectlyInsideItsFolderIsPlain) {
    for (const char* plain : {"x.exe", "Backup-1.dat", "45352,5", "46390.1 Advanced Workshop", ".hidden", "a b", "icon.d", "console",
                              "COM0", "LPT10", "nullx"})
        EXPECT_TRUE(isPlainName(plain)) << plain;
    for (const char* crafted : {"", ".", "..", "..\\x", "../x", "a/b", "a\\b", "C:x", "C:", "x.exe:stream",
                                "x.", "x..", "x ", "...", "CON", "con", "nul.txt", "NUL .txt", "Com1", "lpt9.log",
                                "AUX", "PRN.dat", "CLOCK$", "CONIN$", "conout$", "a*b", "a?b", "a\"b", "a<b", "a>b",
                                "a|b", "a\tb", "a\x01"})
        EXPECT_FALSE(isPlainName(crafted)) << crafted;
}

// The set index's FileName names the backup file, whose stamp names the set folder
// that a restore deletes: a crafted "Backup-/../../../../X.dat" would reach the folder
// four levels above the quarantine.
TEST(PlainName, AListedBackupNamesItsStampOnlyWhenBothStayInTheQuarantine) {
    EXPECT_EQ(stampOfListedBackup("Backup-45352,5.dat"), "45352,5");
    EXPECT_EQ(stampOfListedBackup("Backup-46390.1 Advanced Workshop.dat"), "46390.1 Advanced Workshop");
    for (const char* crafted : {"Backup-/../../../../X.dat", "Backup-..\\..\\X.dat", "Backup-...dat", "Backup-..dat",
                                "Backup-C:\\Windows.dat", "Backup-C:x.dat", "Backup-x.dat:stream", "Backup-x.dat.",
                                "Backup-.dat", "Backup-x. .dat", "Backup-con.dat", "Backup-x.txt", "backup-1.dat",
                                "Other-1.dat", "???", "", "C:\\Windows\\Backup-1.dat"})
        EXPECT_FALSE(stampOfListedBackup(crafted)) << crafted;
}

} // namespace
