#pragma once
// The syntax of one virus pattern: hexadecimal literal runs, one nibble per character,
// joined by gaps ("?" one byte, "%n%" n bytes, "*" the gap becomes a minimum).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

struct PatternSegmentText {
    std::vector<std::uint8_t> nibbles; // the literal run, values 0..15
    std::uint64_t gapNibbles = 0;      // distance to the previous run: 2 x bytes of "?" and "%n%"
    bool minimumGap = false;           // "*" seen in the gap: any larger distance allowed
};

// A malformed pattern compiles to nothing and so never matches: matching a part of it
// could report a file the pattern does not describe.
enum class PatternFault {
    None,
    UnclosedCount,     // a "%" without its closing "%"
    BadCount,          // an empty, non-numeric or absurdly large count between two "%"
    RunTooLong,        // a literal run of more than 999 characters
    TrailingWildcards, // wildcards after the last run (or no run at all): a distance to nothing
};

inline constexpr std::size_t MaxLiteralRun = 999;

struct ParsedPattern {
    std::vector<PatternSegmentText> segments; // empty for the empty and for malformed patterns
    PatternFault fault = PatternFault::None;
    std::size_t faultOffset = 0;   // character offset of the fault in the pattern
    // A run character other than 0-9 and A-F stands for the nibble 0; the database
    // check points it out although the pattern is valid.
    bool hasNonHexDigit = false;
    std::size_t nonHexOffset = 0;
};

ParsedPattern parseVirusPattern(std::string_view pattern);

const char* describePatternFault(PatternFault fault);
