#include "scanner/MaskMatch.h"

#include <gtest/gtest.h>

namespace {

struct MaskCase {
    const char* name;
    const char* mask;
    bool matches;
};

class MaskMatchTest : public testing::TestWithParam<MaskCase> {};

TEST_P(MaskMatchTest, MatchesLikeTheWildcardSignaturesExpect) {
    const MaskCase& c = GetParam();
    EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " against " << c.mask;
}

INSTANTIATE_TEST_SUITE_P(Cases, MaskMatchTest, testing::Values(
    MaskCase{"setup.exe", "*.exe", true},
    MaskCase{"SETUP.EXE", "*.exe", true},
    MaskCase{"setup.exe", "*.EXE", true},
    MaskCase{"a.b.exe", "*.exe", false},        // the star stops at the first dot
    MaskCase{"abc", "abc*", false},             // a star needs at least one character
    MaskCase{"abcd", "abc*", true},
    MaskCase{"x.exe", "x*.exe", true},          // before a literal a star may match nothing
    MaskCase{".exe", "*.exe", true},
    MaskCase{"abc", "a?c", true},
    MaskCase{"ac", "a?c", false},
    MaskCase{"abcc", "a?c", false},
    MaskCase{"x", "*", true},
    MaskCase{"anything.at.all", "*", true},
    MaskCase{"", "*", false},
    MaskCase{"", "", true},
    MaskCase{"abc", "", false},
    MaskCase{"abc", "abc", true},
    MaskCase{"abd", "abc", false},
    MaskCase{"ab", "abc", false},
    MaskCase{"xyz.dll", "x*z.dll", true},
    MaskCase{"xyzaz.dll", "x*z.dll", false},    // no backtracking past the first z
    MaskCase{"toolbar12.dll", "toolbar??.dll", true}));

// A star followed by another star or a question mark is a malformed mask. Such a
// mask from the database must not end the scan: it matches nothing, whatever name
// reaches the bad star.
INSTANTIATE_TEST_SUITE_P(MalformedMasksMatchNothing, MaskMatchTest, testing::Values(
    MaskCase{"abc", "a**", false},
    MaskCase{"a", "a**", false},
    MaskCase{"b", "a**", false},
    MaskCase{"abc", "*?c", false},
    MaskCase{"abc.exe", "abc*?exe", false},
    MaskCase{"anything", "**", false}));

TEST(MaskWellFormedTest, OnlyAStarBeforeAStarOrQuestionMarkIsMalformed) {
    EXPECT_TRUE(IsWellFormedMask("*.exe"));
    EXPECT_TRUE(IsWellFormedMask("?*"));
    EXPECT_TRUE(IsWellFormedMask("a*b*c"));
    EXPECT_TRUE(IsWellFormedMask(""));
    EXPECT_FALSE(IsWellFormedMask("a**"));
    EXPECT_FALSE(IsWellFormedMask("*?"));
}

} // namespace
