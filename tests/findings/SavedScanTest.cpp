/*
 * Checks the text form of a saved scan, one "finding$threat" line per finding, and the rule that
 * decides whether a finding read back must be reset. Formatting and parsing work on strings, so no
 * file is needed. The first tests fix the written form, the round trip and odd input. The last one
 * matches findings against a few registry signatures.
 */
#include "findings/SavedScan.h"

#include <gtest/gtest.h>

namespace {

TEST(SavedScan, IsOneLinePerFindingEndedByCrLf) {
    EXPECT_EQ(formatSavedScan({{"File: C:\\a.exe", "Bad"}, {"Folder: C:\\Bad", "Worse"}}),
              "File: C:\\a.exe$Bad\r\nFolder: C:\\Bad$Worse\r\n");
    EXPECT_EQ(formatSavedScan({}), "");
}

// A finding may contain dollar signs because a line is split at its last one: "File:
// C:\$Recycle.Bin\x$y.exe$Dollar" gives the threat Dollar. This relies on threat names having
// none.
TEST(SavedScan, ReadsBackWhatItWrote) {
    const std::vector<SavedFinding> findings = {
        {"File: C:\\a.exe", "Bad"},
        {"Registry value: \"x\"; Location: \"HKEY_USERS\\K\"", "Bad"},
        {"File: C:\\$Recycle.Bin\\x$y.exe", "Dollar"},
        {"File: \"C:\\q.exe\" is infected with the virus W32.X", "Virus"},
    };
    EXPECT_EQ(parseSavedScan(formatSavedScan(findings)), findings);
}

// CR followed by LF counts as one line end; counted as two, it would put an empty finding between
// the lines. The last line may lack its end.
TEST(SavedScan, AcceptsEveryLineEnd) {
    const std::vector<SavedFinding> expected = {{"a", "T"}, {"b", "U"}, {"c", "V"}};
    EXPECT_EQ(parseSavedScan("a$T\nb$U\rc$V"), expected);
    EXPECT_EQ(parseSavedScan("a$T\r\nb$U\r\nc$V\r\n"), expected);
}

// The whole text of a line without a dollar becomes the threat. An empty line still yields an
// entry with both parts empty, whereas empty input has no lines and yields none.
TEST(SavedScan, ALineWithoutDollarIsAThreatWithAnEmptyFinding) {
    const std::vector<SavedFinding> expected = {{"", "no separator"}, {"", ""}, {"x", ""}};
    EXPECT_EQ(parseSavedScan("no separator\r\n\r\nx$\r\n"), expected);
    EXPECT_TRUE(parseSavedScan("").empty());
}


TEST(SavedScan, AReloadedValueFindingResetsWhenItsSignatureExpectsData) {
    // The third member is the expected data and the fourth is the key and value name joined by a
    // backslash. In the last record %$% stands for a backslash inside the value name, so a%$%b
    // matches the name a\b.
    const std::vector<TSpywareRegistryValue> signatures = {
        {"Hijack", "", "http://bad.example/", "HKEY_CURRENT_USER\\Software\\Browser\\Main\\Start Page"},
        {"Hijack", "", "", "HKEY_CURRENT_USER\\Software\\Browser\\Main\\Toolbar"},
        {"Other", "", "x", "HKEY_CURRENT_USER\\Software\\Browser\\Main\\Search"},
        {"Slash", "", "y", "HKEY_CURRENT_USER\\Software\\Browser\\a%$%b"},
    };
    const auto value = [](const std::string& name, const std::string& key) {
        return "Registry value: \"" + name + "\"; Location: \"" + key + "\"";
    };
    const std::string main = "HKEY_CURRENT_USER\\Software\\Browser\\Main";
    struct Case {
        const char* what;
        SavedFinding finding;
        bool resets;
    };
    // A finding resets when it is a registry value whose threat, key and name match a signature,
    // ignoring case, and that signature has expected data. Each false case breaks one of these
    // conditions.
    const Case cases[] = {
        {"expected data", {value("Start Page", main), "Hijack"}, true},
        {"names differ in case only", {value("START PAGE", "hkey_current_user\\software\\browser\\main"), "HIJACK"}, true},
        {"no expected data", {value("Toolbar", main), "Hijack"}, false},
        {"another threat's signature", {value("Search", main), "Hijack"}, false},
        {"a backslash in the name", {value("a\\b", "HKEY_CURRENT_USER\\Software\\Browser"), "Slash"}, true},
        {"no signature", {value("Start Page", "HKEY_LOCAL_MACHINE\\Software\\Browser\\Main"), "Hijack"}, false},
        {"a file finding", {"File: C:\\a.exe", "Hijack"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(savedFindingResets(c.finding, signatures), c.resets) << c.what;
}

} // namespace
