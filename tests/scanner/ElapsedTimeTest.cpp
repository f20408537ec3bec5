#include "scanner/ElapsedTime.h"

#include <gtest/gtest.h>

namespace {

TEST(ElapsedTimeTest, HoursMinutesSecondsWithHoursPastNinetyNine) {
    constexpr std::uint32_t second = 1000, minute = 60 * second, hour = 60 * minute;
    EXPECT_EQ(ElapsedTimeText(0), "00:00:00");
    EXPECT_EQ(ElapsedTimeText(999), "00:00:00");
    EXPECT_EQ(ElapsedTimeText(59 * second + 999), "00:00:59");
    EXPECT_EQ(ElapsedTimeText(hour - 1), "00:59:59");
    EXPECT_EQ(ElapsedTimeText(36 * hour + 5 * minute + 7 * second), "36:05:07");
    EXPECT_EQ(ElapsedTimeText(100 * hour), "100:00:00");
    // The tick count wraps after 49.7 days; the difference of two counts still fits.
    EXPECT_EQ(ElapsedTimeText(0xFFFFFFFFu), "1193:02:47");
}

} // namespace
