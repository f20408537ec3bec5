#include "remediation/Repair/RegistryTargets.h"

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

} // namespace
