/*
 * Checks how registry paths written as text are taken apart. The root is recognised without regard
 * to case, but only as a full long name followed by a backslash; anything else falls back to
 * CurrentUser. SubKeyOfPath cuts at the first backslash without checking the root name, so
 * HKLM\Software still gives Software. Value paths are cut at the last backslash instead, and
 * ShownKeyPath joins the parts again for display.
 */
#include "scanner/RegistryPath.h"

#include <gtest/gtest.h>

namespace {

TEST(RegistryPathTest, RootOfAPathTakesOnlyLongNames) {
    const struct {
        const char* path;
        RegistryRoot root;
    } cases[] = {
        {"hkey_local_machine\\Software", RegistryRoot::LocalMachine},
        {"HKLM\\Software", RegistryRoot::CurrentUser},
        {"HKEY_CLASSES_ROOT\\CLSID\\{x}", RegistryRoot::ClassesRoot},
        {"HKEY_USERS\\.DEFAULT", RegistryRoot::Users},
        {"HKEY_CURRENT_CONFIG\\System", RegistryRoot::CurrentConfig},
        {"HKEY_DYN_DATA\\PerfStats", RegistryRoot::DynData},
        {"HKEY_LOCAL_MACHINE", RegistryRoot::CurrentUser},  // no backslash
        {"", RegistryRoot::CurrentUser},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RegistryRootOfPath(c.path), c.root) << c.path;
}

TEST(RegistryPathTest, SubKeyDropsEverythingUpToTheFirstBackslash) {
    EXPECT_EQ(SubKeyOfPath("hkey_local_machine\\Software"), "Software");
    EXPECT_EQ(SubKeyOfPath("HKLM\\Software"), "Software");
    EXPECT_EQ(SubKeyOfPath("HKEY_CURRENT_USER\\Software\\Vendor\\App"), "Software\\Vendor\\App");
    EXPECT_EQ(SubKeyOfPath("NoBackslash"), "NoBackslash");
    EXPECT_EQ(SubKeyOfPath("HKEY_USERS\\"), "");
}

// Since the last backslash starts the value name, a backslash inside the name is written as %$%:
// C:%$%Tools%$%bad.exe becomes C:\Tools\bad.exe. A path that ends in a backslash has an empty
// value name.
TEST(RegistryPathTest, ValuePathSplitsIntoRootKeyAndValueName) {
    const struct {
        const char* valuePath;
        RegistryRoot root;
        const char* keyFolder;
        const char* valueName;
        const char* shownKey;
    } cases[] = {
        {"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\BadApp", RegistryRoot::CurrentUser,
         "Software\\Microsoft\\Windows\\CurrentVersion\\Run\\", "BadApp",
         "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"},
        {"HKEY_LOCAL_MACHINE\\Software\\X\\C:%$%Tools%$%bad.exe", RegistryRoot::LocalMachine, "Software\\X\\",
         "C:\\Tools\\bad.exe", "HKEY_LOCAL_MACHINE\\Software\\X"},
        {"HKEY_USERS\\TopValue", RegistryRoot::Users, "", "TopValue", "HKEY_USERS\\"},
        {"HKEY_LOCAL_MACHINE\\Software\\X\\", RegistryRoot::LocalMachine, "Software\\X\\", "",
         "HKEY_LOCAL_MACHINE\\Software\\X"},
    };
    for (const auto& c : cases) {
        const RegistryValuePlace place = SplitRegistryValuePath(c.valuePath);
        EXPECT_EQ(place.root, c.root) << c.valuePath;
        EXPECT_EQ(place.keyFolder, c.keyFolder) << c.valuePath;
        EXPECT_EQ(place.valueName, c.valueName) << c.valuePath;
        EXPECT_EQ(ShownKeyPath(place), c.shownKey) << c.valuePath;
    }
}

} // namespace
