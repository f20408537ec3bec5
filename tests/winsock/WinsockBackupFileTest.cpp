/*
 * Exercises the backup text on strings alone: backupFileText turns rules and values into text, and
 * restorableValues turns text back into values or refuses it. The rules come from winsockRulesFor
 * with a fixed pair of folders, so the expected texts do not depend on the machine. The release
 * code decides the header that is written, the headers that are accepted and how many value lines
 * must follow.
 */
#include "winsock/WinsockBackupFile.h"

#include <gtest/gtest.h>

namespace {

const WindowsFolders folders{"C:\\WINDOWS", "C:\\WINDOWS\\system32"};

TEST(WinsockBackupFile, WritesHeaderValuesAndNoticeWithEmptyLinesForMissingValues) {
    // The empty middle value keeps its line, because a value is known only by its position:
    // without that line "c.dll" would be read back as the second value.
    EXPECT_EQ(backupFileText(*winsockRulesFor(5, folders), {"a.dll", "", "c.dll"}),
              "Windows 2000\r\na.dll\r\n\r\nc.dll\r\nDO NOT MODIFY THIS FILE IN ANY WAY!\r\n");
    EXPECT_EQ(backupFileText(*winsockRulesFor(6, folders), {"", "", ""}),
              "Windows XP\r\n\r\n\r\n\r\nDO NOT MODIFY THIS FILE IN ANY WAY!\r\n");
    EXPECT_EQ(backupFileText(*winsockRulesFor(3, folders), {"rasapi32.dll", "x"}),
              "Windows 9x\r\nrasapi32.dll\r\nx\r\nDO NOT MODIFY THIS FILE IN ANY WAY!\r\n");
}

TEST(WinsockBackupFile, RestoresWhatItWrote) {
    for (const int code : {0, 3, 5, 6}) {
        SCOPED_TRACE(code);
        const auto rules = *winsockRulesFor(code, folders);
        std::vector<std::string> values;
        // The first value is empty, so the round trip covers an empty line right after the header.
        for (std::size_t i = 0; i < rules.values.size(); ++i)
            values.push_back(i == 0 ? "" : "value " + std::to_string(i));
        EXPECT_EQ(restorableValues(rules, backupFileText(rules, values)), values);
    }
}

TEST(WinsockBackupFile, AcceptsOnlyTheHeadersOfItsFamily) {
    const auto xp = *winsockRulesFor(6, folders);
    const auto nineX = *winsockRulesFor(1, folders);
    struct Case {
        const char* text;
        bool onXp;
        bool on9x;
    };
    // The header must match as a whole line, letter case and trailing blank included. Each
    // non-empty text carries three value lines, enough for both sets of rules, so its refusals
    // come from the header alone.
    const Case cases[] = {
        {"Windows 2000\r\na\r\nb\r\nc\r\n", true, false},  // a backup of Windows 2000 restores on XP
        {"Windows XP\r\na\r\nb\r\nc\r\n", true, false},
        {"Windows 9x\r\na\r\nb\r\nc\r\n", false, true},
        {"windows xp\r\na\r\nb\r\nc\r\n", false, false},
        {"Windows XP \r\na\r\nb\r\nc\r\n", false, false},
        {"Windows 98\r\na\r\nb\r\nc\r\n", false, false},
        {"\r\nWindows XP\r\na\r\nb\r\nc\r\n", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(restorableValues(xp, c.text).has_value(), c.onXp);
        EXPECT_EQ(restorableValues(nineX, c.text).has_value(), c.on9x);
    }
}

// A file missing a value line is refused as a whole rather than restored in part.
TEST(WinsockBackupFile, RefusesFilesWithTooFewLines) {
    const auto xp = *winsockRulesFor(6, folders);
    EXPECT_FALSE(restorableValues(xp, "Windows XP\r\na\r\nb\r\n"));
    EXPECT_FALSE(restorableValues(xp, "Windows XP"));
    EXPECT_EQ(restorableValues(xp, "Windows XP\r\na\r\nb\r\nc"), (std::vector<std::string>{"a", "b", "c"}))
        << "the closing notice is not needed";
    const auto me = *winsockRulesFor(3, folders);
    EXPECT_FALSE(restorableValues(me, "Windows 9x\r\nwininet.dll\r\n"));
    // The break after "wininet.dll" only ends that line, so the text above has one value. One more
    // CR LF adds an empty line, which counts as the second value.
    EXPECT_EQ(restorableValues(me, "Windows 9x\r\nwininet.dll\r\n\r\n"), (std::vector<std::string>{"wininet.dll", ""}));
}

TEST(WinsockBackupFile, ReadsLinesEndingInLineFeedOrCarriageReturnAlone) {
    const auto xp = *winsockRulesFor(6, folders);
    EXPECT_EQ(restorableValues(xp, "Windows XP\na\n\nc\nDO NOT MODIFY THIS FILE IN ANY WAY!\n"),
              (std::vector<std::string>{"a", "", "c"}));
    EXPECT_EQ(restorableValues(xp, "Windows XP\ra\rb\rc\r"), (std::vector<std::string>{"a", "b", "c"}));
    // After the header, CR LF, LF and CR each end one empty line. These are the three values, and
    // "c" is a surplus line that is ignored.
    EXPECT_EQ(restorableValues(xp, "Windows XP\r\n\r\n\n\rc\r\n"), (std::vector<std::string>{"", "", ""}))
        << "CR LF is one line break, LF CR two";
}

} // namespace
