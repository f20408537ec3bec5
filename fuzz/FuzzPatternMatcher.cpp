// The pattern compiler and the matcher against the literal reference algorithm. The
// input is pattern lines, a NUL byte, then the bytes to scan; the bytes arrive in
// pieces whose size the first byte of the input chooses, and it also chooses how many
// nodes of the trie get a full transition row.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "signatures/PatternScan.h"
#include "signatures/ReferenceMatcher.h"
#include "signatures/VirusPatternFile.h"
#include "signatures/VirusPatternMatcher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::size_t piece = data[0] % 17 + 1;
    const std::uint32_t denseNodes = data[0] < 128 ? VirusPatternMatcher::DefaultDenseNodes : data[0] % 8 + 1u;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t split = input.find('\0');
    const std::string_view patternText = input.substr(0, split);
    const std::string_view bytesText = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    // The literal algorithm keeps every hit; bound the work it may take.
    if (patternText.size() > 400 || bytesText.size() > 2000)
        return 0;

    const VirusPatternList list = splitVirusPatternText(patternText);
    VirusPatternMatcher matcher;
    matcher.compile(list.patterns, denseNodes);
    const std::vector<std::uint8_t> bytes(bytesText.begin(), bytesText.end());
    PatternScan scan(matcher);
    for (std::size_t i = 0; i < bytes.size(); i += piece)
        scan.feed(bytes.data() + i, bytes.size() - i < piece ? bytes.size() - i : piece);
    const int result = scan.finish();
    if (result != reference::scan(list.patterns, bytes))
        __builtin_trap();
    if (result != -1 && (result < 1 || static_cast<std::size_t>(result) > list.patterns.size()))
        __builtin_trap();
    return 0;
}
