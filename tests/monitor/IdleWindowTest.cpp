/*
 * Checks the two pure functions behind the monitor, the idle window test on tick counts and the
 * quoting of the Run value, without any window or registry.
 */
#include "monitor/IdleWindow.h"
#include "monitor/RunEntryData.h"

#include <gtest/gtest.h>

TEST(IdleWindow, FourHoursUpToThreeSecondsMoreCount) {
    struct Case {
        std::uint32_t now;
        std::uint32_t lastInput;
        bool inWindow;
    };
    // Unsigned subtraction survives the wrap: 1,000 - (1,000 - 14,401,000) gives 14,401,000,
    // inside the window, while 0 - 0xFFFFFFFF gives 1 millisecond.
    const Case cases[] = {
        {14'400'000, 0, true},
        {14'403'000, 0, true},
        {14'399'999, 0, false},
        {14'403'001, 0, false},
        {20'000'000, 5'600'000, true},
        {0, 0, false},
        // The tick count wrapped past 2^32 after the last input.
        {1'000, 1'000u - 14'401'000u, true},
        {1'000, 1'000u - 14'404'000u, false},
        {0, 0xFFFFFFFFu, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isInIdleWindow(c.now, c.lastInput), c.inWindow) << c.now << " - " << c.lastInput;
}

TEST(RunEntryData, PathWithASpaceIsQuoted) {
    EXPECT_EQ(activeMonitorRunData("C:\\Varnholt\\monitor.exe"), "C:\\Varnholt\\monitor.exe");
    EXPECT_EQ(activeMonitorRunData("C:\\Program Files\\Varnholt\\Varnholt Active Monitor.exe"),
              "\"C:\\Program Files\\Varnholt\\Varnholt Active Monitor.exe\"");
}
