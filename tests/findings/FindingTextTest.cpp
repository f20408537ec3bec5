#include "findings/FindingText.h"

#include <gtest/gtest.h>

namespace {

struct KindCase {
    std::string text;
    FindingKind kind;
};

TEST(FindingKinds, FollowThePrefixWithoutRegardToCase) {
    const KindCase cases[] = {
        {processFindingText("1234", "C:\\bad.exe"), FindingKind::Process},
        {"PROCESS IN MEMORY [PID 1]: C:\\x.exe", FindingKind::Process},
        {cookieFindingText("C:\\Cookies\\ann@ad.txt"), FindingKind::Cookie},
        {folderFindingText("C:\\Program Files\\Bad"), FindingKind::Folder},
        {fileFindingText("C:\\bad.exe"), FindingKind::File},
        {"file: c:\\bad.exe", FindingKind::File},
        {infectedFileFindingText("C:\\x.exe", "W32.Bad"), FindingKind::InfectedFile},
        {registryKeyFindingText("HKEY_LOCAL_MACHINE\\Software\\Bad"), FindingKind::RegistryKey},
        {registryValueFindingText("Bad", "HKEY_CURRENT_USER\\Run"), FindingKind::RegistryValue},
        {"Files: C:\\x", FindingKind::Unknown},
        {"", FindingKind::Unknown},
        {" File: C:\\x", FindingKind::Unknown},
    };
    for (const auto& [text, kind] : cases)
        EXPECT_EQ(findingKindOf(text), kind) << text;
}

TEST(FindingTexts, AreWrittenExactly) {
    EXPECT_EQ(processFindingText("1234", "C:\\bad.exe"), "Process in memory [PID 1234]: C:\\bad.exe");
    EXPECT_EQ(infectedFileFindingText("C:\\a b\\x.exe", "W32.Bad"),
              "File: \"C:\\a b\\x.exe\" is infected with the virus W32.Bad");
    EXPECT_EQ(registryValueFindingText("Bad", "HKEY_CURRENT_USER\\Software\\Run"),
              "Registry value: \"Bad\"; Location: \"HKEY_CURRENT_USER\\Software\\Run\"");
}

TEST(ProcessFindings, GiveTheirIdentifier) {
    EXPECT_EQ(processIdOfFinding(processFindingText("4711", "C:\\x.exe")), "4711");
    EXPECT_EQ(processIdOfFinding("Process in memory [PID 12"), "12");
    EXPECT_EQ(processIdOfFinding("File: C:\\x.exe"), "");
}

struct ValueCase {
    std::string text;
    std::string name;
    std::string key;
    std::string path;
};

TEST(RegistryValueFindings, SplitIntoNameAndKey) {
    const ValueCase cases[] = {
        {registryValueFindingText("Bad", "HKEY_CURRENT_USER\\Run"), "Bad", "HKEY_CURRENT_USER\\Run",
         "HKEY_CURRENT_USER\\Run\\Bad"},
        {registryValueFindingText("a\\b", "HKEY_LOCAL_MACHINE\\K"), "a\\b", "HKEY_LOCAL_MACHINE\\K",
         "HKEY_LOCAL_MACHINE\\K\\a%$%b"},
        {registryValueFindingText("say \"hi\"", "HKEY_USERS\\K"), "say \"hi\"", "HKEY_USERS\\K",
         "HKEY_USERS\\K\\say \"hi\""},
        {registryValueFindingText("", "HKEY_USERS\\K"), "", "HKEY_USERS\\K", "HKEY_USERS\\K\\"},
        {"REGISTRY VALUE: \"x\"; LOCATION: \"HKEY_USERS\\K\"", "x", "HKEY_USERS\\K", "HKEY_USERS\\K\\x"},
    };
    for (const auto& [text, name, key, path] : cases) {
        const auto value = splitRegistryValueFinding(text);
        ASSERT_TRUE(value) << text;
        EXPECT_EQ(value->valueName, name);
        EXPECT_EQ(value->keyPath, key);
        EXPECT_EQ(registryValuePath(*value), path);
    }
}

TEST(RegistryValueFindings, OtherTextsDoNotSplit) {
    EXPECT_FALSE(splitRegistryValueFinding("Registry key: HKEY_USERS\\K"));
    EXPECT_FALSE(splitRegistryValueFinding("Registry value: \"x\" in HKEY_USERS"));
    EXPECT_FALSE(splitRegistryValueFinding("Registry value: \"x\"; Location: \""));
}

} // namespace
