#include "remediation/IgnoreCandidate.h"
#include "remediation/IgnoreLists.h"

#include <gtest/gtest.h>

namespace {

TEST(IgnoreKeyList, HoldsEachKeyOnceUpperCasedAndSorted) {
    IgnoreKeyList list;
    EXPECT_TRUE(list.insert("C:\\b.exe"));
    EXPECT_TRUE(list.insert("c:\\a.exe"));
    EXPECT_FALSE(list.insert("C:\\B.EXE"));
    EXPECT_TRUE(list.insert("C:\\_x.exe")); // '_' sorts after the upper-case letters
    EXPECT_EQ(list.keys(), (std::vector<std::string>{"C:\\A.EXE", "C:\\B.EXE", "C:\\_X.EXE"}));
    EXPECT_TRUE(IsIgnored(list, "C:\\A.EXE"));
    EXPECT_FALSE(IsIgnored(list, "c:\\a.exe")); // callers upper-case their keys
    EXPECT_TRUE(list.erase("c:\\b.EXE"));
    EXPECT_FALSE(list.erase("C:\\B.EXE"));
    EXPECT_FALSE(IsIgnored(list, "C:\\B.EXE"));
}

TEST(IgnoreKeyList, OnlyChangesAsciiLetters) {
    IgnoreKeyList list;
    list.insert("C:\\\xe4rger.exe");
    EXPECT_TRUE(IsIgnored(list, "C:\\\xe4RGER.EXE"));
    EXPECT_FALSE(IsIgnored(list, "C:\\\xc4RGER.EXE"));
}

TEST(IgnoreKinds, MapSectionsAndTypeTexts) {
    const std::pair<IgnoreKind, std::pair<const char*, const char*>> kinds[] = {
        {IgnoreKind::File, {"Files", "File"}},
        {IgnoreKind::Folder, {"Folders", "Folder"}},
        {IgnoreKind::Process, {"Processes", "Process"}},
        {IgnoreKind::RegistryKey, {"Registry", "Registry key"}},
        {IgnoreKind::RegistryValue, {"RegistryValues", "Registry value"}},
    };
    for (const auto& [kind, names] : kinds) {
        EXPECT_EQ(ignoreSectionOf(kind), names.first);
        EXPECT_EQ(ignoreTypeTextOf(kind), names.second);
        EXPECT_EQ(ignoreKindOfTypeText(names.second), kind);
    }
    EXPECT_EQ(ignoreKindOfTypeText("file"), IgnoreKind::Process);
    EXPECT_EQ(ignoreKindOfTypeText(""), IgnoreKind::Process);
}

TEST(IgnoreLists, CountAllFiveKinds) {
    IgnoreLists lists;
    lists.of(IgnoreKind::File).insert("a");
    lists.of(IgnoreKind::RegistryValue).insert("b");
    lists.RegistryValues.insert("c");
    EXPECT_EQ(lists.total(), 3u);
    EXPECT_EQ(lists.RegistryValues.size(), 2u);
}

struct CandidateCase {
    const char* finding;
    IgnoreCandidate candidate;
};

TEST(IgnoreCandidates, FollowTheKindOfFinding) {
    const CandidateCase cases[] = {
        {"File: C:\\bad.exe", {IgnoreKind::File, "C:\\bad.exe", RequiredObject::ExistingFile}},
        {"Cookie: C:\\Cookies\\ann@ad[1].txt",
         {IgnoreKind::File, "C:\\Cookies\\ann@ad[1].txt", RequiredObject::ExistingFile}},
        {"File: \"C:\\x.exe\" is infected with the virus W32.X",
         {IgnoreKind::File, "C:\\x.exe", RequiredObject::ExistingFile}},
        {"Folder: C:\\Program Files\\Bad", {IgnoreKind::Folder, "C:\\Program Files\\Bad", RequiredObject::ExistingFolder}},
        {"Process in memory [PID 12]: C:\\bad.exe", {IgnoreKind::Process, "C:\\bad.exe", RequiredObject::None}},
        {"Registry key: HKEY_LOCAL_MACHINE\\Software\\Bad",
         {IgnoreKind::RegistryKey, "HKEY_LOCAL_MACHINE\\Software\\Bad", RequiredObject::None}},
        {"Registry value: \"a\\b\"; Location: \"HKEY_CURRENT_USER\\Run\"",
         {IgnoreKind::RegistryValue, "HKEY_CURRENT_USER\\Run\\a%$%b", RequiredObject::None}},
    };
    for (const auto& [finding, candidate] : cases) {
        const auto found = ignoreCandidateOf(finding);
        ASSERT_TRUE(found) << finding;
        EXPECT_EQ(*found, candidate) << finding;
    }
    EXPECT_FALSE(ignoreCandidateOf("Something: else"));
    EXPECT_FALSE(ignoreCandidateOf("Registry value: broken"));
}

} // namespace
