#include "remediation/QuarantineListing.h"
#include "remediation/RegistryTargets.h"

#include <gtest/gtest.h>

namespace {

TEST(RegistryTargets, ValueEntriesSplitIntoKeyAndName) {
    struct Case {
        const char* entry;
        const char* root;
        const char* subkey;
        const char* shownKey;
        const char* valueName;
    };
    const Case cases[] = {
        {"HKEY_CURRENT_USER\\Software\\Bad\\Start", "HKEY_CURRENT_USER", "Software\\Bad",
         "HKEY_CURRENT_USER\\Software\\Bad\\", "Start"},
        {"HKEY_LOCAL_MACHINE\\Software\\Bad\\C:%$%x.exe", "HKEY_LOCAL_MACHINE", "Software\\Bad",
         "HKEY_LOCAL_MACHINE\\Software\\Bad\\", "C:\\x.exe"},
        {"HKEY_CURRENT_USER\\Software\\Bad\\", "HKEY_CURRENT_USER", "Software\\Bad",
         "HKEY_CURRENT_USER\\Software\\Bad\\", ""},
        {"HKEY_CURRENT_USER\\Top", "HKEY_CURRENT_USER", "", "HKEY_CURRENT_USER\\", "Top"},
    };
    for (const auto& c : cases) {
        const RegistryValueTarget target = splitRegistryValueEntry(c.entry);
        EXPECT_EQ(target.rootName, c.root) << c.entry;
        EXPECT_EQ(target.subkey, c.subkey) << c.entry;
        EXPECT_EQ(target.shownKey, c.shownKey) << c.entry;
        EXPECT_EQ(target.valueName, c.valueName) << c.entry;
    }
}

TEST(RegistryTargets, KeysSplitIntoParentAndName) {
    struct Case {
        const char* path;
        const char* keyPath;
        const char* root;
        const char* parent;
        const char* name;
        const char* subkey;
    };
    const Case cases[] = {
        {"HKEY_LOCAL_MACHINE\\Software\\Vendor\\Bad", "HKEY_LOCAL_MACHINE\\Software\\Vendor\\Bad",
         "HKEY_LOCAL_MACHINE", "Software\\Vendor", "Bad", "Software\\Vendor\\Bad"},
        {"HKEY_CURRENT_USER\\Software\\Bad\\", "HKEY_CURRENT_USER\\Software\\Bad", "HKEY_CURRENT_USER",
         "Software", "Bad",
         "Software\\Bad"},
        {"HKEY_CURRENT_USER\\Bad", "HKEY_CURRENT_USER\\Bad", "HKEY_CURRENT_USER", "", "Bad", "Bad"},
    };
    for (const auto& c : cases) {
        const RegistryKeyTarget target = splitRegistryKeyPath(c.path);
        EXPECT_EQ(target.keyPath, c.keyPath) << c.path;
        EXPECT_EQ(target.rootName, c.root) << c.path;
        EXPECT_EQ(target.parent, c.parent) << c.path;
        EXPECT_EQ(target.name, c.name) << c.path;
        EXPECT_EQ(target.subkey, c.subkey) << c.path;
    }
}

std::string plainCount(std::size_t count) { return std::to_string(count); }

TEST(QuarantineListing, RegistryOnlySet) {
    BackupSet set;
    set.registryFiles = {"C:\\Q\\1.reg", "C:\\Q\\2.reg"};
    const std::vector<std::vector<std::string>> texts = {
        {"REGEDIT4", "", "[HKEY_CURRENT_USER\\X]", "\"a\"=\"b\""},
        {"Windows Registry Editor Version 5.00", "", "[HKEY_CURRENT_USER\\Y]"},
    };
    EXPECT_EQ(quarantineListing(set, texts, plainCount),
              (std::vector<std::string>{
                  "*** Total files quarantined: 0 ***", "",
                  "*** Total folders quarantined: 0 ***", "",
                  "*** Total registry items quarantined: 2 ***", "*** Registry items quarantined ***",
                  "", "[HKEY_CURRENT_USER\\X]", "\"a\"=\"b\"",
                  "Windows Registry Editor Version 5.00", "", "[HKEY_CURRENT_USER\\Y]"}));
}

TEST(QuarantineListing, FilesAndFoldersAreIndented) {
    BackupSet set;
    set.files = {{"C:\\a\\x.exe", "x.exe"}, {"C:\\b\\x.exe", "x (2).exe"}};
    set.folders = {{"C:\\Bad", "Bad"}};
    const auto thousands = [](std::size_t count) { return count == 2 ? std::string("two") : std::to_string(count); };
    EXPECT_EQ(quarantineListing(set, {}, thousands),
              (std::vector<std::string>{
                  "*** Total files quarantined: two ***", "*** Files quarantined ***",
                  "   C:\\a\\x.exe", "   C:\\b\\x.exe", "",
                  "*** Total folders quarantined: 1 ***", "*** Folders quarantined ***", "   C:\\Bad", "",
                  "*** Total registry items quarantined: 0 ***"}));
}

} // namespace
