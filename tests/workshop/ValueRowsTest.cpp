/*
 * Tests the table of browser and boot values without a registry: a row is looked up by the start
 * of its report line, and a value is handed straight to the evaluation. The table is built from
 * the wanted homepage and the system folder, so its stock values follow these two arguments. The
 * evaluation yields a line only for a value that differs from what the row accepts. The findings
 * attached to the rows are examined as well, since a repair works from them.
 */
#include <gtest/gtest.h>

#include "workshop/checks/ValueRows.h"

namespace {

// Returns a reference into the caller's vector, so the rows have to outlive its use. An unknown
// prefix throws, which makes a changed or mistyped prefix fail the test instead of passing
// unnoticed.
const ValueRow& rowWithPrefix(const std::vector<ValueRow>& rows, const std::string& prefix) {
    for (const ValueRow& row : rows)
        if (row.linePrefix == prefix)
            return row;
    throw std::runtime_error("no row " + prefix);
}

struct ValueCase {
    const char* prefix;
    // No value means that the entry is missing, which the rows may treat differently from an empty
    // text.
    std::optional<std::string> value;
    bool reported;
};

class ValueRowsTest : public testing::TestWithParam<ValueCase> {};

TEST_P(ValueRowsTest, ReportsOnlyValuesThatAreNoStockSetting) {
    const auto rows = browserAndBootValueRows("about:blank", "C:\\WINDOWS\\system32");
    const ValueCase& example = GetParam();
    const auto line = evaluateValueRow(rowWithPrefix(rows, example.prefix), example.value);
    EXPECT_EQ(line.has_value(), example.reported);
    if (line) {
        // The value follows the prefix unchanged, in its own letter case.
        EXPECT_EQ(line->text, std::string(example.prefix) + *example.value);
    }
}

// These texts serve as keys for the lookup and as the expected start of the line, so they have to
// match the table to the character, including the blanks around the equals sign.
constexpr const char* currentStartPage = "HKCU\\Software\\Microsoft\\Internet Explorer\\Main,Start Page = ";
constexpr const char* proxyOverride =
    "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings,ProxyOverride = ";
constexpr const char* userInit = "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon,UserInit = ";
constexpr const char* searchBar = "HKCU\\Software\\Microsoft\\Internet Explorer\\Main,Search Bar = ";
constexpr const char* bootShell = "SYSTEM.INI,Shell = ";

// For UserInit the stock path passes with or without its closing comma, but a second program after
// the comma is reported. An empty start page is reported while a missing one is not, and for the
// search bar neither of the two is.
INSTANTIATE_TEST_SUITE_P(Rules, ValueRowsTest, testing::Values(
    // The start page compares exactly; a missing one is the wanted one.
    ValueCase{currentStartPage, "about:blank", false},
    ValueCase{currentStartPage, "About:Blank", true},
    ValueCase{currentStartPage, std::nullopt, false},
    ValueCase{currentStartPage, "", true},
    // Stock values compare without regard to case.
    ValueCase{proxyOverride, std::nullopt, false},
    ValueCase{proxyOverride, "<LOCAL>", false},
    ValueCase{proxyOverride, "<local>;*.example.com", true},
    ValueCase{bootShell, "Explorer.exe", false},
    ValueCase{bootShell, "explorer.exe evil.exe", true},
    ValueCase{userInit, "c:\\windows\\system32\\userinit.exe", false},
    ValueCase{userInit, "C:\\WINDOWS\\system32\\userinit.exe,", false},
    ValueCase{userInit, "C:\\WINDOWS\\system32\\userinit.exe,C:\\evil.exe", true},
    // Present means existing and not empty.
    ValueCase{searchBar, std::nullopt, false},
    ValueCase{searchBar, "", false},
    ValueCase{searchBar, "http://search.example/", true}));

// With another wanted homepage, about:blank turns from the accepted value into a reported one.
TEST(ValueRows, StartPageFollowsTheWantedHomepage) {
    const auto rows = browserAndBootValueRows("http://home.example/", "C:\\WINDOWS\\system32");
    EXPECT_FALSE(evaluateValueRow(rowWithPrefix(rows, currentStartPage), "http://home.example/"));
    EXPECT_TRUE(evaluateValueRow(rowWithPrefix(rows, currentStartPage), "about:blank"));
}

TEST(ValueRows, StockUserinitFollowsTheSystemFolder) {
    // A system folder on another drive shows that the stock path is built from the argument and
    // not fixed to C:\WINDOWS.
    const auto rows = browserAndBootValueRows("about:blank", "D:\\WINNT\\system32");
    const ValueRow& row = rowWithPrefix(rows, userInit);
    EXPECT_FALSE(evaluateValueRow(row, "D:\\WINNT\\system32\\userinit.exe,"));
    EXPECT_FALSE(evaluateValueRow(row, std::nullopt));
    EXPECT_TRUE(evaluateValueRow(row, "D:\\WINNT\\system32\\userinit.exe,D:\\x.exe"));
    const auto& finding = std::get<TRegistryClass>(row.finding);
    // The text to be written back carries the closing comma, although the value without it is
    // accepted too.
    EXPECT_EQ(finding.Data, "D:\\WINNT\\system32\\userinit.exe,");
    EXPECT_TRUE(finding.Restore);
}

TEST(ValueRows, LinesOfTheSearchSettingsKeepTheirOwnSpacing) {
    const auto rows = browserAndBootValueRows("about:blank", "C:\\WINDOWS\\system32");
    // The current user's line has a blank after the comma and the machine's line has none. Both
    // are kept as they are, because the lookup compares the whole prefix.
    EXPECT_NO_THROW(rowWithPrefix(rows, "HKCU\\Software\\Microsoft\\Internet Explorer\\Search, CustomizeSearch = "));
    EXPECT_NO_THROW(rowWithPrefix(rows, "HKLM\\Software\\Microsoft\\Internet Explorer\\Search,CustomizeSearch = "));
    EXPECT_EQ(rows.size(), 23u);
}

TEST(ValueRows, DefaultSearchUrlFindingDeletesTheDefaultValue) {
    const auto rows = browserAndBootValueRows("about:blank", "C:\\WINDOWS\\system32");
    const auto& row = rowWithPrefix(rows, "HKCU\\Software\\Microsoft\\Internet Explorer\\SearchURL,(Default) = ");
    // An empty name addresses the default value of a key; "(Default)" appears only in the report
    // line.
    EXPECT_EQ(row.location.name, "");
    const auto& finding = std::get<TRegistryClass>(row.finding);
    EXPECT_EQ(finding.KeyPath, "Software\\Microsoft\\Internet Explorer\\SearchURL");
    EXPECT_EQ(finding.Section, "");
    EXPECT_EQ(finding.ValueName, "");
}

} // namespace
