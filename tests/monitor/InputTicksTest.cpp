#include "monitor/InputTicks.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "components/LegacyImportLookup.h"

namespace {

// Windows 95, 98, ME and NT 4 have no GetLastInputInfo (monitor_tests-fallbacks runs as
// on them): the readings themselves see the user's input.
TEST(InputTicks, WithoutTheSystemsLastInputTheReadingsSeeThePointerMove) {
    if (legacyImportLookup("user32.dll", "GetLastInputInfo"))
        GTEST_SKIP() << "the system tells the last input itself";
    POINT start{};
    ASSERT_TRUE(GetCursorPos(&start));
    const InputTicks first = systemInputTicks();
    Sleep(60);
    const InputTicks unmoved = systemInputTicks();
    EXPECT_EQ(unmoved.lastInput, first.lastInput) << "nothing happened in between";
    EXPECT_GT(unmoved.now - unmoved.lastInput, 0u);

    SetCursorPos(start.x + 7, start.y + 5);
    Sleep(20);
    const InputTicks moved = systemInputTicks();
    SetCursorPos(start.x, start.y);
    EXPECT_EQ(moved.lastInput, moved.now);
}

} // namespace
