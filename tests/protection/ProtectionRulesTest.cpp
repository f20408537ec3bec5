#include "protection/KillBitEntry.h"
#include "protection/MonitorFlag.h"
#include "protection/ScheduleRule.h"

#include <gtest/gtest.h>

TEST(MonitorFlag, ReadsNumbersAndFallsBackToTheDefault) {
    struct Case {
        std::optional<std::string> text;
        bool defaultValue;
        bool expected;
    };
    const Case cases[] = {
        {"1", false, true},   {"0", true, false},   {"2", false, true},  {"-1", false, true},
        {"+0", true, false},  {std::nullopt, true, true}, {std::nullopt, false, false},
        {"", true, true},     {"yes", false, false}, {"1x", true, true},  {" 1", false, false},
        {"99999999999999999999", true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(monitorFlagFromText(c.text, c.defaultValue), c.expected) << c.text.value_or("(missing)");
    EXPECT_EQ(monitorFlagText(true), "1");
    EXPECT_EQ(monitorFlagText(false), "0");
}

TEST(KillBitEntry, SplitsAtTheFirstBackslashAndNamesTheLastComponent) {
    const std::string entry =
        "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Internet Explorer\\ActiveX Compatibility\\{0000-AB}";
    const auto key = killBitKey(entry);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->rootName, "HKEY_LOCAL_MACHINE");
    EXPECT_EQ(key->subkey, "SOFTWARE\\Microsoft\\Internet Explorer\\ActiveX Compatibility\\{0000-AB}");
    EXPECT_EQ(killBitFailureMessage(entry), "Unable to set the kill bit for ActiveX with CLSID: {0000-AB}");

    for (const char* rootOnly : {"HKEY_LOCAL_MACHINE", "HKEY_LOCAL_MACHINE\\", ""})
        EXPECT_FALSE(killBitKey(rootOnly)) << rootOnly;
    EXPECT_EQ(killBitClsid("{LONE}"), "{LONE}");
}

TEST(ScheduleRule, WeekFromMondayMeetsTheClockFromSunday) {
    struct Case {
        int weekday;
        int dayPosition;
        bool matches;
    };
    const Case cases[] = {
        {2, 0, true},  // Monday
        {7, 5, true},  // Saturday
        {1, 6, true},  // Sunday
        {1, 0, false}, {7, 6, false}, {2, 1, false}, {1, -1, false}, {3, -1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scheduledDayMatches(c.weekday, c.dayPosition), c.matches) << c.weekday << "/" << c.dayPosition;

    const ScheduleChoice sundayMidnight{6, 0, 0};
    EXPECT_TRUE(scheduleMatches(sundayMidnight, {1, 0, 0}));
    EXPECT_FALSE(scheduleMatches(sundayMidnight, {1, 0, 1}));
    EXPECT_FALSE(scheduleMatches(sundayMidnight, {1, 1, 0}));
    EXPECT_FALSE(scheduleMatches({6, -1, -1}, {1, 0, 0}));
}
