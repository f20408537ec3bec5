/*
 * Turns pattern text into segments in one left-to-right pass, each round of the outer loop reading
 * one gap and then the run behind it. The first fault ends the pass through failed(), which hands
 * back no segments. A run character that is no hex digit is not a fault: it is noted and parsing
 * goes on. An empty pattern gives neither segments nor a fault.
 */
#include "signatures/PatternSyntax.h"

namespace {

// Counts above this are no real distance inside a file and would overflow the
// nibble arithmetic.
constexpr std::uint64_t MaxGapBytes = 1u << 30;

bool isWildcard(char c) { return c == '*' || c == '?' || c == '%'; }

// Lower-case letters count as non-hex too: "a" gives 0 with isHex false, while "A" gives 10.
std::uint8_t nibbleValue(char c, bool& isHex) {
    isHex = true;
    if (c >= '0' && c <= '9')
        return static_cast<std::uint8_t>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<std::uint8_t>(c - 'A' + 10);
    isHex = false;
    return 0;
}

// Segments parsed so far are dropped, but the non-hex finding is kept so that it can still be
// reported beside the fault.
ParsedPattern failed(PatternFault fault, std::size_t offset, const ParsedPattern& partial) {
    ParsedPattern result;
    result.fault = fault;
    result.faultOffset = offset;
    result.hasNonHexDigit = partial.hasNonHexDigit;
    result.nonHexOffset = partial.nonHexOffset;
    return result;
}

} // namespace

ParsedPattern parseVirusPattern(std::string_view pattern) {
    ParsedPattern parsed;
    std::size_t i = 0;
    while (i < pattern.size()) {
        PatternSegmentText segment;
        std::uint64_t gapBytes = 0;
        const std::size_t gapStart = i;
        // Wildcards in a row add up in any order: "?%3%*" gives gapBytes 4 and minimumGap true,
        // stored below as 8 nibbles or more.
        while (i < pattern.size() && isWildcard(pattern[i])) {
            if (pattern[i] == '*') {
                segment.minimumGap = true;
                ++i;
            } else if (pattern[i] == '?') {
                ++gapBytes;
                ++i;
            } else {
                const std::size_t close = pattern.find('%', i + 1);
                if (close == std::string_view::npos)
                    return failed(PatternFault::UnclosedCount, i, parsed);
                std::uint64_t count = 0;
                if (close == i + 1)
                    return failed(PatternFault::BadCount, i, parsed);
                for (std::size_t d = i + 1; d < close; ++d) {
                    if (pattern[d] < '0' || pattern[d] > '9')
                        return failed(PatternFault::BadCount, i, parsed);
                    count = count * 10 + static_cast<std::uint64_t>(pattern[d] - '0');
                    // Checked after every digit, so count stays far below the 64-bit limit however
                    // long the number is.
                    if (count > MaxGapBytes)
                        return failed(PatternFault::BadCount, i, parsed);
                }
                gapBytes += count;
                if (gapBytes > MaxGapBytes)
                    return failed(PatternFault::BadCount, i, parsed);
                i = close + 1;
            }
        }
        // Reached for a pattern of wildcards alone as well, since no run follows them.
        if (i == pattern.size())
            return failed(PatternFault::TrailingWildcards, gapStart, parsed);
        const std::size_t runStart = i;
        while (i < pattern.size() && !isWildcard(pattern[i])) {
            bool isHex = true;
            segment.nibbles.push_back(nibbleValue(pattern[i], isHex));
            // Only the first such character is remembered; the run still gets a 0 nibble for each
            // one, which keeps later distances right.
            if (!isHex && !parsed.hasNonHexDigit) {
                parsed.hasNonHexDigit = true;
                parsed.nonHexOffset = i;
            }
            ++i;
        }
        if (segment.nibbles.size() > MaxLiteralRun)
            return failed(PatternFault::RunTooLong, runStart, parsed);
        // Wildcards in front of the first run are ignored.
        if (parsed.segments.empty()) {
            segment.gapNibbles = 0;
            segment.minimumGap = false;
        } else {
            segment.gapNibbles = 2 * gapBytes;
        }
        parsed.segments.push_back(std::move(segment));
    }
    return parsed;
}

const char* describePatternFault(PatternFault fault) {
    switch (fault) {
    case PatternFault::None:
        return "no fault";
    case PatternFault::UnclosedCount:
        return "a \"%\" without its closing \"%\"";
    case PatternFault::BadCount:
        return "the count between two \"%\" is not a number of bytes";
    case PatternFault::RunTooLong:
        return "a run of more than 999 characters";
    case PatternFault::TrailingWildcards:
        return "wildcards after the last run";
    }
    return "unknown fault";
}
