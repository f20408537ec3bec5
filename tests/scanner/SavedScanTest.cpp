/*
 * Checks the text form of a saved scan in both directions. Each line holds the finding, a dollar
 * sign and the threat. Writing ends lines with CR LF, while reading also takes a lone CR or LF.
 */
#include "scanner/SavedScan.h"

#include <gtest/gtest.h>

namespace {

TEST(SavedScan, IsOneLinePerFindingEndedByCrLf) {
    EXPECT_EQ(formatSavedScan({{"File: C:\\a.exe", "Bad"}, {"Folder: C:\\Bad", "Worse"}}),
              "File: C:\\a.exe$Bad\r\nFolder: C:\\Bad$Worse\r\n");
    EXPECT_EQ(formatSavedScan({}), "");
}

TEST(SavedScan, ReadsBackWhatItWrote) {
    // The third finding has dollar signs in its path, so it survives only if reading splits a line
    // at its last dollar.
    const std::vector<SavedFinding> findings = {
        {"File: C:\\a.exe", "Bad"},
        {"Registry value: \"x\"; Location: \"HKEY_USERS\\K\"", "Bad"},
        {"File: C:\\$Recycle.Bin\\x$y.exe", "Dollar"},
        {"File: \"C:\\q.exe\" is infected with the virus W32.X", "Virus"},
    };
    EXPECT_EQ(parseSavedScan(formatSavedScan(findings)), findings);
}

TEST(SavedScan, AcceptsEveryLineEnd) {
    const std::vector<SavedFinding> expected = {{"a", "T"}, {"b", "U"}, {"c", "V"}};
    EXPECT_EQ(parseSavedScan("a$T\nb$U\rc$V"), expected);
    EXPECT_EQ(parseSavedScan("a$T\r\nb$U\r\nc$V\r\n"), expected);
}

TEST(SavedScan, ALineWithoutDollarIsAThreatWithAnEmptyFinding) {
    // The blank line counts as an entry with both parts empty, but the final line end does not
    // start another one.
    const std::vector<SavedFinding> expected = {{"", "no separator"}, {"", ""}, {"x", ""}};
    EXPECT_EQ(parseSavedScan("no separator\r\n\r\nx$\r\n"), expected);
    EXPECT_TRUE(parseSavedScan("").empty());
}

} // namespace
