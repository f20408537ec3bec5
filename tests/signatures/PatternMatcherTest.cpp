#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "components/Threads.h"
#include "signatures/PatternScan.h"
#include "signatures/PatternSyntax.h"
#include "signatures/ReferenceMatcher.h"
#include "signatures/VirusPatternMatcher.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Feeds the bytes in pieces of `piece` bytes (0: all at once).
int scanWith(const VirusPatternMatcher& matcher, const Bytes& bytes, std::size_t piece = 0) {
    PatternScan scan(matcher);
    if (piece == 0)
        piece = bytes.size() + 1;
    for (std::size_t i = 0; i < bytes.size(); i += piece)
        scan.feed(bytes.data() + i, std::min(piece, bytes.size() - i));
    return scan.finish();
}

int scanOnce(const std::vector<std::string>& patterns, const Bytes& bytes, std::uint32_t denseNodes) {
    VirusPatternMatcher matcher;
    matcher.compile(patterns, denseNodes);
    return scanWith(matcher, bytes);
}

// Every node with a full transition row, and only the root with one: the deep nodes'
// children and failure links must answer exactly as the table does.
constexpr std::uint32_t denseLimits[] = {VirusPatternMatcher::DefaultDenseNodes, 1, 3};

struct MatchCase {
    const char* name;
    std::vector<std::string> patterns;
    Bytes bytes;
    int expected;
};

class PatternCases : public testing::TestWithParam<MatchCase> {};

TEST_P(PatternCases, ReportsTheExpectedPattern) {
    const MatchCase& c = GetParam();
    for (const std::uint32_t dense : denseLimits)
        EXPECT_EQ(scanOnce(c.patterns, c.bytes, dense), c.expected) << "dense nodes " << dense;
    EXPECT_EQ(reference::scan(c.patterns, c.bytes), c.expected) << "the reference disagrees with the case";
}

const MatchCase matchCases[] = {
    {"RunAtFileStart", {"4D5A9000"}, {0x4D, 0x5A, 0x90, 0x00, 0x03}, 1},
    {"QuestionMarkOneByte", {"AB?CD"}, {0x00, 0xAB, 0x77, 0xCD}, 1},
    {"QuestionMarkNotZeroBytes", {"AB?CD"}, {0x00, 0xAB, 0xCD, 0x00}, -1},
    {"QuestionMarkNotTwoBytes", {"AB?CD"}, {0xAB, 0x11, 0x22, 0xCD}, -1},
    {"CountExactlyTwo", {"AB%2%CD"}, {0xAB, 0x11, 0x22, 0xCD}, 1},
    {"CountNotOne", {"AB%2%CD"}, {0xAB, 0x11, 0xCD, 0x00}, -1},
    {"CountNotThree", {"AB%2%CD"}, {0xAB, 0x11, 0x22, 0x33, 0xCD}, -1},
    {"StarAdjacent", {"AB*CD"}, {0xAB, 0xCD}, 1},
    {"StarFarAway", {"AB*CD"}, {0xAB, 0, 0, 0, 0, 0, 0, 0xCD}, 1},
    {"StarNeedsOrder", {"AB*CD"}, {0xCD, 0xAB}, -1},
    {"QuestionStarAtLeastOne", {"AB?*CD"}, {0xAB, 0xCD}, -1},
    {"QuestionStarOneOrMore", {"AB?*CD"}, {0xAB, 0x00, 0x00, 0x00, 0xCD}, 1},
    {"LastByteOfFile", {"EEFF"}, {0x00, 0x11, 0xEE, 0xFF}, 1},
    {"AcrossByteBoundary", {"BC"}, {0xAB, 0xCD}, 1},
    {"LowNibbleStartMultiRun", {"BC?EF"}, {0xAB, 0xC0, 0xDE, 0xF0}, 1},
    {"LowerIndexWinsAtOneNode", {"ABCD", "ABCD"}, {0xAB, 0xCD}, 1},
    {"DeeperNodeReportedFirst", {"CD", "ABCD"}, {0xAB, 0xCD}, 1},
    {"HighestPositionWins", {"AB", "11"}, {0x11, 0xAB}, 1},
    {"LaterCompletionWins", {"11", "AB"}, {0x11, 0xAB, 0x00}, 2},
    {"WildcardsBeforeFirstRunIgnored", {"??%4%*AB"}, {0xAB}, 1},
    {"EmptyPatternNeverMatches", {"", "AB"}, {0xAB}, 2},
    {"OtherCharactersAreZero", {"4g"}, {0x40}, 1},
    {"SameRunTwiceInOnePattern", {"AB?AB"}, {0xAB, 0x00, 0xAB}, 1},
    {"OverlappingRunsOfOnePattern", {"ABCD%1%CD"}, {0xAB, 0xCD, 0xAB, 0xCD}, 1},
    {"SameRunTwiceNeedsBoth", {"AB?AB"}, {0xAB, 0x00, 0x00}, -1},
    {"UnclosedCountNeverMatches", {"AB%2CD"}, {0xAB, 0x11, 0x22, 0xCD, 0xAB, 0x2C, 0xD0}, -1},
    {"NonNumericCountNeverMatches", {"AB%x%CD"}, {0xAB, 0xCD}, -1},
    {"EmptyCountNeverMatches", {"AB%%CD"}, {0xAB, 0xCD}, -1},
    {"TrailingWildcardsNeverMatch", {"AB?", "CD*"}, {0xAB, 0xCD, 0x00}, -1},
    {"OnlyWildcardsNeverMatch", {"??"}, {0xAB, 0xCD}, -1},
    {"RunOverLimitNeverMatches", {std::string(1000, '0')}, Bytes(600, 0), -1},
    {"RunAtLimitMatches", {std::string(999, '0')}, Bytes(600, 0), 1},
};

INSTANTIATE_TEST_SUITE_P(Matcher, PatternCases, testing::ValuesIn(matchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Long first runs, so that the gram filter is used: the bytes below are planted into
// filler at the given offsets, later plantings over earlier ones, and fed in pieces
// of many sizes so that the match straddles them.
struct PlantedCase {
    const char* name;
    std::vector<std::string> patterns;
    std::vector<std::size_t> offsets;
    int expected;
};

class PlantedCases : public testing::TestWithParam<PlantedCase> {};

TEST_P(PlantedCases, FoundOnTheFilteredPathHoweverTheBytesArrive) {
    const PlantedCase& c = GetParam();
    const Bytes planted = {0xF0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x10};
    Bytes bytes(300, 0x55);
    for (const std::size_t offset : c.offsets)
        std::copy(planted.begin(), planted.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    ASSERT_EQ(reference::scan(c.patterns, bytes), c.expected) << "the reference disagrees with the case";
    for (const std::uint32_t dense : denseLimits) {
        VirusPatternMatcher matcher;
        matcher.compile(c.patterns, dense);
        for (const std::size_t piece : {0u, 1u, 2u, 3u, 7u, 64u, 131u})
            EXPECT_EQ(scanWith(matcher, bytes, piece), c.expected) << "piece " << piece << ", dense nodes " << dense;
    }
}

// The run 0123456789ABCDEF01 starts in the low nibble of the planted first byte.
const PlantedCase plantedCases[] = {
    {"LowNibbleStartAtEvenOffset", {"0123456789ABCDEF01"}, {130}, 1},
    {"LowNibbleStartAtOddOffset", {"0123456789ABCDEF01"}, {131}, 1},
    {"WithALaterMultiRunPattern", {"0123456789ABCDEF01", "FEDCBA98765%3%43210*77"}, {131}, 1},
    // The deeper run of the second pattern ends at the same nibble but its first run
    // is missing: the first pattern is reported through the output link.
    {"ReportPassedDownTheOutputLink", {"0123456789ABCDEF01", "FEDCBA9876543%1%F0123456789ABCDEF01"}, {101, 103}, 1},
};

INSTANTIATE_TEST_SUITE_P(Matcher, PlantedCases, testing::ValuesIn(plantedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PatternMatcher, ScanObjectIsReusedAfterReset) {
    VirusPatternMatcher matcher;
    matcher.compile({"AB?CD"});
    PatternScan scan(matcher);
    const Bytes first = {0xAB, 0x00};
    scan.feed(first.data(), first.size());
    EXPECT_EQ(scan.finish(), -1);
    scan.reset();
    const Bytes second = {0xCD, 0x00}; // would complete the pattern if hits were kept
    scan.feed(second.data(), second.size());
    EXPECT_EQ(scan.finish(), -1);
}

// The scan of a file keeps all its state in its PatternScan: threads share one
// compiled automaton.
TEST(PatternMatcher, ThreadsScanWithOneAutomatonAtOnce) {
    VirusPatternMatcher matcher;
    matcher.compile({"0123456789ABCDEF01", "AB?CD", "FEDCBA98765%3%43210*77"}, 3);
    const Bytes planted = {0xF0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x10};
    std::vector<Bytes> files(8, Bytes(4096, 0x55));
    for (std::size_t f = 0; f < files.size(); f += 2)
        std::copy(planted.begin(), planted.end(), files[f].begin() + static_cast<std::ptrdiff_t>(100 * f + 7));
    std::vector<int> results(files.size() * 50);
    std::vector<Thread> threads(4);
    for (std::size_t t = 0; t < threads.size(); ++t)
        ASSERT_TRUE(threads[t].start([&, t] {
            for (std::size_t i = t; i < results.size(); i += 4)
                results[i] = scanWith(matcher, files[i % files.size()], 1 + i % 97);
        }));
    for (Thread& thread : threads)
        thread.join();
    for (std::size_t i = 0; i < results.size(); ++i)
        EXPECT_EQ(results[i], (i % files.size()) % 2 == 0 ? 1 : -1) << i;
}

TEST(PatternMatcher, NothingCompiledReportsNothing) {
    VirusPatternMatcher matcher;
    EXPECT_TRUE(matcher.empty());
    EXPECT_EQ(scanWith(matcher, Bytes{0x4D, 0x5A}), -1);
}

// Random pattern sets over a few nibble values, so that runs, gaps and overlapping
// suffixes meet often; compared with the literal algorithm.
std::string randomPattern(std::mt19937& random, bool longFirstRun) {
    const std::string digits = "A0B";
    auto run = [&](int minimum, int maximum) {
        std::string text;
        const int length = std::uniform_int_distribution<int>(minimum, maximum)(random);
        for (int i = 0; i < length; ++i)
            text += digits[std::uniform_int_distribution<std::size_t>(0, digits.size() - 1)(random)];
        return text;
    };
    std::string pattern = longFirstRun ? run(11, 16) : run(1, 5);
    const int more = std::uniform_int_distribution<int>(0, 3)(random);
    for (int s = 0; s < more; ++s) {
        switch (std::uniform_int_distribution<int>(0, 5)(random)) {
        case 0: pattern += "?"; break;
        case 1: pattern += "%" + std::to_string(std::uniform_int_distribution<int>(0, 3)(random)) + "%"; break;
        case 2: pattern += "*"; break;
        case 3: pattern += "?*"; break;
        case 4: pattern += "%1%?"; break;
        default: break; // two runs joined directly stay one run
        }
        pattern += run(1, 4);
    }
    return pattern;
}

Bytes randomBytes(std::mt19937& random, std::size_t size) {
    const std::uint8_t values[] = {0xAA, 0xA0, 0x0A, 0xB0, 0x0B, 0xAB, 0xBA, 0x00, 0xBB, 0x12};
    Bytes bytes(size);
    for (auto& b : bytes)
        b = values[std::uniform_int_distribution<std::size_t>(0, std::size(values) - 1)(random)];
    return bytes;
}

void setNibble(Bytes& bytes, std::uint64_t position, std::uint8_t value) {
    std::uint8_t& byte = bytes[static_cast<std::size_t>(position / 2)];
    byte = (position & 1) ? static_cast<std::uint8_t>((byte & 0xF0) | value)
                          : static_cast<std::uint8_t>((byte & 0x0F) | (value << 4));
}

// Writes the first run of the pattern at a random nibble and, when `whole`, every later
// run at a distance its gap allows, as far as the bytes reach.
void plantPattern(std::mt19937& random, const std::string& pattern, Bytes& bytes, bool whole) {
    const ParsedPattern parsed = parseVirusPattern(pattern);
    const std::uint64_t nibbles = 2 * bytes.size();
    const std::uint64_t firstLength = parsed.segments.front().nibbles.size();
    std::uint64_t at = std::uniform_int_distribution<std::uint64_t>(0, nibbles - firstLength)(random);
    for (const PatternSegmentText& segment : parsed.segments) {
        if (&segment != &parsed.segments.front()) {
            if (!whole)
                return;
            at += segment.gapNibbles;
            if (segment.minimumGap)
                at += 2 * std::uniform_int_distribution<std::uint64_t>(0, 3)(random);
        }
        if (at + segment.nibbles.size() > nibbles)
            return;
        for (const std::uint8_t nibble : segment.nibbles)
            setNibble(bytes, at++, nibble);
    }
}

TEST(PatternMatcher, AgreesWithTheLiteralAlgorithmOnRandomInput) {
    std::mt19937 random(20061221);
    // Only the rounds with long first runs use the gram filter; random bytes hardly
    // ever hold such a run, so one pattern is planted there, at a random nibble.
    int matchedFiltered = 0;
    int matchedDirect = 0;
    for (int round = 0; round < 400; ++round) {
        const bool longRuns = round % 2 == 1;
        std::vector<std::string> patterns;
        const int count = std::uniform_int_distribution<int>(1, 12)(random);
        for (int k = 0; k < count; ++k)
            patterns.push_back(randomPattern(random, longRuns));
        Bytes bytes = randomBytes(random, std::uniform_int_distribution<std::size_t>(longRuns ? 16 : 0, 400)(random));
        if (longRuns) {
            const std::string& chosen = patterns[std::uniform_int_distribution<std::size_t>(0, patterns.size() - 1)(random)];
            plantPattern(random, chosen, bytes, std::uniform_int_distribution<int>(0, 1)(random) == 1);
        }
        const int expected = reference::scan(patterns, bytes);
        (longRuns ? matchedFiltered : matchedDirect) += expected > 0;
        // Half the rounds keep full rows for only a few shallow nodes.
        const std::uint32_t dense = round % 4 < 2 ? VirusPatternMatcher::DefaultDenseNodes
                                                  : std::uniform_int_distribution<std::uint32_t>(1, 40)(random);
        VirusPatternMatcher matcher;
        matcher.compile(patterns, dense);
        const std::size_t piece = std::uniform_int_distribution<std::size_t>(0, 50)(random);
        ASSERT_EQ(scanWith(matcher, bytes, piece), expected)
            << "round " << round << ", dense nodes " << dense << ", first pattern " << patterns[0];
    }
    // The comparison means little unless both outcomes occur often on either path.
    EXPECT_GT(matchedFiltered, 50);
    EXPECT_LT(matchedFiltered, 190);
    EXPECT_GT(matchedDirect, 50);
    EXPECT_LT(matchedDirect, 190);
}

} // namespace
