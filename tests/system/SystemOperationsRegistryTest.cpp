// Registry roots, key probing, export through the registry editor and DWORD writes on
// the real registry of the test prefix.
#include "support/ChildProcess.h"
#include "support/RegistryTestKey.h"
#include "support/TempFolder.h"
#include "system/AccessGrants.h"
#include "system/RegistryOperations.h"

#include <gtest/gtest.h>

namespace {

using testsupport::RegistryTestKey;
using testsupport::TempFolder;

bool exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The registry editor writes its export either in the ANSI code page or as UTF-16;
// the tests look at ASCII text only.
std::string exportedText(const std::string& file) {
    const std::string raw = testsupport::readFile(file);
    if (raw.size() < 2 || raw[0] != '\xFF' || raw[1] != '\xFE')
        return raw;
    std::string text;
    for (std::size_t i = 2; i + 1 < raw.size(); i += 2)
        text.push_back(raw[i + 1] == 0 ? raw[i] : '?');
    return text;
}

TEST(RegistryRoots, NamesAndHandles) {
    const struct {
        const char* name;
        HKEY root;
    } cases[] = {
        {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},     {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
        {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},   {"HKEY_USERS", HKEY_USERS},
        {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG}, {"HKEY_DYN_DATA", HKEY_DYN_DATA},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RootKeyFromName(c.name), c.root) << c.name;
        EXPECT_EQ(RootKeyName(c.root), c.name);
    }
    EXPECT_EQ(RootKeyFromName("hkey_local_machine"), HKEY_LOCAL_MACHINE);
    EXPECT_EQ(RootKeyFromName("HKEY_PERFORMANCE_DATA"), HKEY_PERFORMANCE_DATA);
    EXPECT_EQ(RootKeyFromName("HKLM"), HKEY_PERFORMANCE_DATA);
    EXPECT_EQ(RootKeyName(HKEY_PERFORMANCE_DATA), "HKEY_PERFORMANCE_DATA");
    EXPECT_EQ(RootKeyName(reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000010))), "");
    EXPECT_EQ(RootKeyName(nullptr), "");
}

TEST(RegistryKeys, ExistenceByPath) {
    const RegistryTestKey key("sysops");
    key.setString("Name", "value", "Child Key");
    const std::string subkey = key.subkey();
    EXPECT_TRUE(RegistryKeyExists(key.path()));
    EXPECT_TRUE(RegistryKeyExists(key.path() + "\\Child Key"));
    EXPECT_TRUE(RegistryKeyExists("hkey_current_user\\" + subkey));
    EXPECT_FALSE(RegistryKeyExists(key.path() + "\\Missing"));
    // A value is no key.
    EXPECT_FALSE(RegistryKeyExists(key.path() + "\\Child Key\\Name"));
    // An unknown root reads as the current user's.
    EXPECT_TRUE(RegistryKeyExists("HKCU\\" + subkey));
    EXPECT_TRUE(RegistryKeyExists("HKEY_LOCAL_MACHINE\\Software"));
    EXPECT_FALSE(RegistryKeyExists("HKEY_LOCAL_MACHINE\\" + subkey));
}

TEST(RegistryKeys, ExportWritesTheKeyWithItsValues) {
    const RegistryTestKey key("sysops");
    key.setString("Start Page", "http://bad.example/");
    key.setDword("Flags", 0x1234, "Sub");
    TempFolder temp;
    const std::string file = temp.withSlash() + "Quarantine\\Set 1\\key.reg";

    ExportRegistryKey(key.path(), file);

    ASSERT_TRUE(exists(file));
    const std::string text = exportedText(file);
    EXPECT_NE(text.find("[" + key.path() + "]"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Start Page\"=\"http://bad.example/\""), std::string::npos) << text;
    EXPECT_NE(text.find("[" + key.path() + "\\Sub]"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Flags\"=dword:00001234"), std::string::npos) << text;
}

TEST(RegistryKeys, ARegistryEditorBesideTheProgramIsNotTheOneStarted) {
    const RegistryTestKey key("sysops");
    key.setString("Start Page", "http://bad.example/");
    const testsupport::StandInTool planted(testsupport::testExecutableFolder(), "regedit.exe");
    TempFolder temp;
    const std::string file = temp.withSlash() + "key.reg";

    ExportRegistryKey(key.path(), file);

    EXPECT_FALSE(planted.wasStarted());
    ASSERT_TRUE(exists(file)); // the system's registry editor wrote it
    EXPECT_NE(exportedText(file).find("\"Start Page\"=\"http://bad.example/\""), std::string::npos);
}

TEST(RegistryKeys, NothingIsExportedForAMissingKeyOrAQuotedPath) {
    const RegistryTestKey key("sysops");
    key.setString("v", "1", "a\"b");
    TempFolder temp;
    const std::string folder = temp.withSlash() + "out";

    ExportRegistryKey(key.path() + "\\Missing", folder + "\\missing.reg");
    EXPECT_FALSE(exists(folder));

    ASSERT_TRUE(RegistryKeyExists(key.path() + "\\a\"b"));
    ExportRegistryKey(key.path() + "\\a\"b", folder + "\\quoted.reg");
    EXPECT_FALSE(exists(folder + "\\quoted.reg"));
}

bool keyOpens(const std::string& subkey) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, subkey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// The tree delete takes a named key with everything below it, and refuses an empty
// name, which would take everything below the parent; the value delete refuses the
// root itself.
TEST(RegistryKeys, TreeAndValueDeletesNeedAKeyBelowTheRoot) {
    const RegistryTestKey key("sysops-delete");
    key.setString("Deep", "x", "Bad\\Sub\\Deeper");
    key.setString("Kept", "x", "Kept");
    for (const char* name : {"", "\\", "\\\\"})
        EXPECT_FALSE(DeleteRegistryTree(HKEY_CURRENT_USER, key.subkey(), name)) << name;
    EXPECT_TRUE(keyOpens(key.subkey() + "\\Bad\\Sub\\Deeper"));
    EXPECT_TRUE(DeleteRegistryTree(HKEY_CURRENT_USER, key.subkey(), "Bad"));
    EXPECT_FALSE(keyOpens(key.subkey() + "\\Bad"));
    EXPECT_TRUE(keyOpens(key.subkey() + "\\Kept"));
    EXPECT_FALSE(DeleteRegistryTree(HKEY_CURRENT_USER, key.subkey(), "Bad"));

    constexpr const char* rootValue = "VarnholtTestsRootValue";
    ASSERT_EQ(RegSetValueExA(HKEY_CURRENT_USER, rootValue, 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2),
              ERROR_SUCCESS);
    EXPECT_FALSE(DeleteRegistryValue(HKEY_CURRENT_USER, "", rootValue));
    EXPECT_EQ(RegQueryValueExA(HKEY_CURRENT_USER, rootValue, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    RegDeleteValueA(HKEY_CURRENT_USER, rootValue);
    EXPECT_TRUE(DeleteRegistryValue(HKEY_CURRENT_USER, key.subkey() + "\\Kept", "Kept"));
    EXPECT_FALSE(DeleteRegistryValue(HKEY_CURRENT_USER, key.subkey() + "\\Kept", "Kept"));
}

TEST(RegistryKeys, DwordIsWrittenOnlyIntoAnExistingKey) {
    const RegistryTestKey key("sysops");
    EXPECT_TRUE(WriteRegistryDword(HKEY_CURRENT_USER, key.subkey(), "Compatibility Flags", 0x400));
    EXPECT_EQ(key.dword("Compatibility Flags"), 0x400u);
    EXPECT_TRUE(WriteRegistryDword(HKEY_CURRENT_USER, key.subkey(), "Compatibility Flags", 0));
    EXPECT_EQ(key.dword("Compatibility Flags"), 0u);

    EXPECT_FALSE(WriteRegistryDword(HKEY_CURRENT_USER, key.subkey() + "\\Missing", "x", 1));
    EXPECT_FALSE(RegistryKeyExists(key.path() + "\\Missing"));
}

TEST(RegistryKeys, AccessGrantWithoutTheToolChangesNothing) {
    // The registry access tool is not installed here: its command fails to start.
    const RegistryTestKey key("sysops");
    key.setString("v", "1");
    GrantRegistryKeyAccess("CURRENT_USER\\" + key.subkey());
    GrantRegistryKeyAccess("CURRENT_USER\\" + key.subkey() + "\\it's");
    EXPECT_EQ(key.string("v"), "1");
}

} // namespace
