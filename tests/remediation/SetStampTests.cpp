#include "remediation/SetStamp.h"

#include <gtest/gtest.h>

namespace {

TEST(SetStamp, DayNumbersCountFromTheLastDaysOf1899) {
    struct Case {
        CivilDateTime moment;
        double dayNumber;
    };
    const Case cases[] = {
        {{1899, 12, 30, 0, 0, 0, 0}, 0.0},
        {{1900, 3, 1, 0, 0, 0, 0}, 61.0},
        {{2000, 1, 1, 0, 0, 0, 0}, 36526.0},
        {{2004, 2, 29, 18, 0, 0, 0}, 38046.75},
        {{2024, 3, 1, 12, 0, 0, 0}, 45352.5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(dayNumberFromCivil(c.moment), c.dayNumber) << c.moment.year;
}

TEST(SetStamp, CalendarMomentsSurviveTheDayNumberToTheMillisecond) {
    const CivilDateTime moments[] = {
        {2004, 2, 29, 23, 59, 59, 999},
        {2000, 12, 31, 0, 0, 0, 1},
        {1999, 1, 1, 12, 34, 56, 789},
    };
    for (const auto& moment : moments) {
        const CivilDateTime back = civilFromDayNumber(dayNumberFromCivil(moment));
        EXPECT_EQ(back.year, moment.year);
        EXPECT_EQ(back.month, moment.month);
        EXPECT_EQ(back.day, moment.day);
        EXPECT_EQ(back.hour, moment.hour);
        EXPECT_EQ(back.minute, moment.minute);
        EXPECT_EQ(back.second, moment.second);
        EXPECT_EQ(back.millisecond, moment.millisecond);
    }
}

TEST(SetStamp, WrittenWithFifteenSignificantDigitsAndTheSystemSeparator) {
    struct Case {
        double dayNumber;
        char separator;
        const char* text;
    };
    const Case cases[] = {
        {45352.5, '.', "45352.5"},
        {45352.5, ',', "45352,5"},
        {36526.0, ',', "36526"},
        {45352.123456789012345, '.', "45352.123456789"},
        {45352.1000000000004, '.', "45352.1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatSetStamp(c.dayNumber, c.separator), c.text);
}

TEST(SetStamp, ReadBackOnlyWhenWrittenWithTheCurrentSeparator) {
    EXPECT_EQ(parseSetStamp("45352,5", ','), 45352.5);
    EXPECT_EQ(parseSetStamp("45352.5", '.'), 45352.5);
    EXPECT_EQ(parseSetStamp("36526", ','), 36526.0);
    for (const char* text : {"45352.5", "", "abc", "45352,5x", "1,2,3", "inf", "nan"})
        EXPECT_FALSE(parseSetStamp(text, ',').has_value()) << text;
    EXPECT_FALSE(parseSetStamp("45352,5", '.').has_value());
}

TEST(SetStamp, AStampReadsBackAsTheSameMoment) {
    const double now = dayNumberFromCivil({2026, 12, 21, 9, 41, 7, 321});
    const auto back = parseSetStamp(formatSetStamp(now, ','), ',');
    ASSERT_TRUE(back.has_value());
    const CivilDateTime moment = civilFromDayNumber(*back);
    EXPECT_EQ(moment.minute, 41);
    EXPECT_EQ(moment.second, 7);
    EXPECT_EQ(moment.millisecond, 321);
}

} // namespace
