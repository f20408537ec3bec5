// The syntax of one virus pattern on any text: a fault lies inside the pattern and
// leaves no segments; a valid pattern has runs of at most 999 nibbles.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "signatures/PatternSyntax.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view pattern(reinterpret_cast<const char*>(data), size);
    const ParsedPattern parsed = parseVirusPattern(pattern);
    if (parsed.fault != PatternFault::None) {
        if (!parsed.segments.empty() || parsed.faultOffset > pattern.size() || !describePatternFault(parsed.fault))
            __builtin_trap();
        return 0;
    }
    std::size_t nibbles = 0;
    for (const PatternSegmentText& segment : parsed.segments) {
        if (segment.nibbles.empty() || segment.nibbles.size() > MaxLiteralRun)
            __builtin_trap();
        for (const std::uint8_t nibble : segment.nibbles)
            if (nibble > 15)
                __builtin_trap();
        nibbles += segment.nibbles.size();
    }
    if (nibbles > pattern.size() || (parsed.hasNonHexDigit && parsed.nonHexOffset >= pattern.size()))
        __builtin_trap();
    return 0;
}
