/*
 * Tests three layers that build on each other: calendar times as day counts with a fraction for
 * the time of day, day counts as text with a chosen decimal separator, and the [General]
 * statistics that store the last scan as such text. Conversions are mostly checked in both
 * directions, so a change to one side has to be matched on the other. The grouping of large counts
 * for display is checked on its own.
 */
#include "settings/Statistics.h"

#include "settings/DayCount.h"
#include "settings/IniFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using testsupport::readFile;
using testsupport::TempFolder;

TEST(DayCount, CalendarDatesMapToDaysSinceTheEndOf1899) {
    struct Case {
        CivilTime time;
        double days;
    };
    // Day 0 is 30 December 1899, so 1 January 1900 is 2, and 1 March is 2 + 31 + 28 = 61. The time
    // is the fraction of a day: 12:00 adds 0.5 and 06:00 adds 0.25.
    const Case cases[] = {
        {{1899, 12, 30}, 0},
        {{1900, 1, 1}, 2},
        {{1900, 3, 1}, 61}, // 1900 was no leap year
        {{2000, 1, 1}, 36526},
        {{2004, 2, 29}, 38046},
        {{2005, 1, 1, 12, 0, 0}, 38353.5},
        {{2005, 1, 1, 6, 0, 0}, 38353.25},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(dayCountOf(c.time), c.days) << c.time.year << "-" << c.time.month << "-" << c.time.day;
        EXPECT_EQ(civilTimeOf(c.days), c.time) << c.days;
    }
    // The last millisecond of a day is rarely an exact binary fraction, so a conversion that cuts
    // off instead of rounding can come out one millisecond early.
    const CivilTime precise{2006, 7, 31, 23, 59, 59, 999};
    EXPECT_EQ(civilTimeOf(dayCountOf(precise)), precise);
}

TEST(DayCount, TextUsesTheUsersDecimalSeparator) {
    EXPECT_EQ(formatDayCount(38353.5, ","), "38353,5");
    EXPECT_EQ(formatDayCount(38353.5, "."), "38353.5");
    EXPECT_EQ(formatDayCount(38353, ","), "38353");
    EXPECT_EQ(formatDayCount(-1, ","), "-1");
    const double precise = dayCountOf({2006, 7, 31, 13, 14, 15, 0});
    EXPECT_NEAR(*parseDayCount(formatDayCount(precise, ","), ","), precise, 1e-9);

    struct Case {
        const char* text;
        const char* separator;
        std::optional<double> value;
    };
    // A period is accepted even when the separator is a comma, but a comma is refused when the
    // separator is a period. Exponents and "inf", which the C library's number parsing would take,
    // give no value.
    const Case cases[] = {
        {"38353,5", ",", 38353.5}, {"38353.5", ",", 38353.5}, {"-1", ",", -1.0},
        {"38353", ".", 38353.0},   {"38353,5", ".", std::nullopt}, {"", ".", std::nullopt},
        {"1e5", ".", std::nullopt}, {"inf", ".", std::nullopt},    {"1.2.3", ".", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseDayCount(c.text, c.separator), c.value) << c.text;
}

TEST(Statistics, AbsentOrUnreadableValuesReadAsZeroAndNever) {
    TempFolder folder;
    const std::string path = folder.write("Varnholt.ini", "[General]\r\nTotalScans=5\r\nObjectsRemoved=junk\r\n"
                                                          "LastScanPerformed=yesterday\r\n");
    IniFile file(path);
    const Statistics read = readStatistics(file, ".");
    EXPECT_EQ(read.TotalScans, 5);
    EXPECT_EQ(read.ObjectsRemoved, 0);
    EXPECT_EQ(read.ObjectsQuarantined, 0);
    EXPECT_FALSE(read.scannedBefore());
}

TEST(Statistics, NeverIsWrittenAsMinusOneAndATimeAsDecimalText) {
    TempFolder folder;
    const std::string path = (folder.path() / "Varnholt.ini").string();
    // The third number is written as ObjectsQuarantined and the fourth as ObjectsIgnored, while
    // the file lists ObjectsIgnored first. The four different values reveal a swap.
    Statistics statistics{3, 4, 5, 6, Statistics::never};
    {
        IniFile file(path);
        writeStatistics(file, statistics, ",");
    }
    EXPECT_EQ(readFile(path), "[General]\r\nTotalScans=3\r\nObjectsRemoved=4\r\nObjectsIgnored=6\r\n"
                              "ObjectsQuarantined=5\r\nLastScanPerformed=-1\r\n");
    statistics.LastScanPerformed = 38353.5;
    {
        IniFile file(path);
        writeStatistics(file, statistics, ",");
    }
    IniFile file(path);
    EXPECT_EQ(file.readString("General", "LastScanPerformed", ""), "38353,5");
    EXPECT_EQ(readStatistics(file, ","), statistics);
}

TEST(Statistics, CountsAreGroupedByThousands) {
    struct Case {
        long long value;
        const char* separator;
        const char* text;
    };
    // The no-break space literal is split because a hex escape would swallow the zeros after it.
    // The lowest long long is written as a subtraction since its digits alone do not fit the type;
    // formatting it must not rely on negating it, which would overflow.
    const Case cases[] = {
        {0, ",", "0"},           {999, ",", "999"},           {1000, ",", "1,000"},
        {1234567, ".", "1.234.567"}, {100000, "\xA0", "100\xA0" "000"}, {-12345, ",", "-12,345"},
        {-9223372036854775807LL - 1, ",", "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatCount(c.value, c.separator), c.text);
}

} // namespace
