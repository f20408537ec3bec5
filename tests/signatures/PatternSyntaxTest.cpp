/*
 * Checks how a pattern text becomes runs of nibbles with gaps between them, which texts are
 * rejected, and how a pattern file is split into names and patterns. Gaps are written in bytes but
 * kept in nibbles, so each count appears doubled.
 */
#include <gtest/gtest.h>

#include <string>

#include "signatures/PatternSyntax.h"
#include "signatures/VirusPatternFile.h"

namespace {

TEST(PatternSyntax, SegmentsWithGapsInNibbles) {
    // Four runs come out: 4D5A, then 90 after exactly 3 bytes (6 nibbles), 00 after at least 1
    // byte, and FF after any distance, zero included.
    const ParsedPattern parsed = parseVirusPattern("*?4D5A%3%90?*00*FF");
    ASSERT_EQ(parsed.fault, PatternFault::None);
    ASSERT_EQ(parsed.segments.size(), 4u);
    EXPECT_EQ(parsed.segments[0].nibbles, (std::vector<std::uint8_t>{4, 13, 5, 10}));
    EXPECT_EQ(parsed.segments[0].gapNibbles, 0u); // wildcards before the first run are ignored
    EXPECT_FALSE(parsed.segments[0].minimumGap);
    EXPECT_EQ(parsed.segments[1].gapNibbles, 6u);
    EXPECT_FALSE(parsed.segments[1].minimumGap);
    EXPECT_EQ(parsed.segments[2].gapNibbles, 2u);
    EXPECT_TRUE(parsed.segments[2].minimumGap);
    EXPECT_EQ(parsed.segments[3].gapNibbles, 0u);
    EXPECT_TRUE(parsed.segments[3].minimumGap);
    EXPECT_FALSE(parsed.hasNonHexDigit);
}

TEST(PatternSyntax, MalformedPatternsCompileToNothing) {
    const std::pair<std::string, PatternFault> cases[] = {
        {"AB%2CD", PatternFault::UnclosedCount},
        {"AB%", PatternFault::UnclosedCount},
        {"AB%x%CD", PatternFault::BadCount},
        {"AB%%CD", PatternFault::BadCount},
        {"AB%-1%CD", PatternFault::BadCount},
        {"AB%99999999999%CD", PatternFault::BadCount},
        {"AB%600000000%%600000000%CD", PatternFault::BadCount}, // each count fits, their sum does not
        {std::string(1000, 'A'), PatternFault::RunTooLong},
        {"AB*", PatternFault::TrailingWildcards},
        {"AB??", PatternFault::TrailingWildcards},
        {"%4%", PatternFault::TrailingWildcards},
    };
    for (const auto& [pattern, fault] : cases) {
        const ParsedPattern parsed = parseVirusPattern(pattern);
        EXPECT_EQ(parsed.fault, fault) << pattern;
        // A faulty pattern keeps no segments, not even the runs read before the fault.
        EXPECT_TRUE(parsed.segments.empty()) << pattern;
    }
    EXPECT_EQ(parseVirusPattern("").fault, PatternFault::None);
    EXPECT_EQ(parseVirusPattern(std::string(999, 'A')).segments.size(), 1u);
}

TEST(PatternSyntax, OtherCharactersStandForZeroAndAreNoted) {
    // Lower-case d and the space both count as non-hex and each still takes up a nibble. The
    // recorded offset is that of the first one, the d at index 1.
    const ParsedPattern parsed = parseVirusPattern("4d 5A");
    ASSERT_EQ(parsed.segments.size(), 1u);
    EXPECT_EQ(parsed.segments[0].nibbles, (std::vector<std::uint8_t>{4, 0, 0, 5, 10}));
    EXPECT_TRUE(parsed.hasNonHexDigit);
    EXPECT_EQ(parsed.nonHexOffset, 1u);
}

TEST(VirusPatternFile, EveryLineTakesAnIndex) {
    // Only the first equals sign separates, so the last pattern is A=B. A line without one is all
    // pattern with an empty name, and blank lines hold their place so that later indexes do not
    // shift.
    const VirusPatternList list = splitVirusPatternText("One=4D5A\r\nTwo=\r\n\r\nnoequals\r\nFour=A=B");
    EXPECT_EQ(list.names, (std::vector<std::string>{"One", "Two", "", "", "Four"}));
    EXPECT_EQ(list.patterns, (std::vector<std::string>{"4D5A", "", "", "noequals", "A=B"}));
}


} // namespace
