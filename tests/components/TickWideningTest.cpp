#include "components/TickWidening.h"

#include <gtest/gtest.h>

namespace {

TEST(TickWidening, CountsWrapsOfTheThirtyTwoBitCountAndNothingElse) {
    std::atomic<std::uint64_t> state{0};
    const struct {
        std::uint32_t now;
        std::uint64_t widened;
    } steps[] = {
        {5, 5},
        {0xFFFFFFF0u, 0xFFFFFFF0u},
        {3, 0x100000003ull},          // the count wrapped
        {2, 0x100000003ull},          // a reading a little behind another thread's
        {10, 0x10000000Aull},
        {0x7FFFFFFFu, 0x17FFFFFFFull},
        {1, 0x17FFFFFFFull},          // half the range back is no wrap yet
        {0xFFFFFFFFu, 0x1FFFFFFFFull},
        {0, 0x200000000ull},
    };
    for (const auto& step : steps)
        EXPECT_EQ(widenTickCount(state, step.now), step.widened) << "count " << step.now;
}

} // namespace
