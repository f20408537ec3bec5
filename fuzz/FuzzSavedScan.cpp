// "Scan.dat" on any content: every line gives one finding, and the findings written
// back read the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "findings/SavedScan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<SavedFinding> findings = parseSavedScan(text);
    for (const SavedFinding& finding : findings)
        if (finding.threatName.find('$') != std::string::npos ||
            finding.text.find_first_of("\r\n") != std::string::npos)
            __builtin_trap();
    if (parseSavedScan(formatSavedScan(findings)) != findings)
        __builtin_trap();
    return 0;
}
