// The hosts editor over any hosts file: its lines, toggled, deleted by a choice
// the first byte makes, and written back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "components/TextLines.h"
#include "workshop/HostsLines.h"
#include "workshop/WorkshopTexts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const unsigned choice = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::vector<std::string> lines = splitLines(text);
    if (splitLines(joinedLines(lines)) != lines)
        __builtin_trap();
    std::vector<bool> selected;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A line that is no comment comes back after two toggles ("##x" would lose both).
        if (lines[i].rfind('#', 0) != 0 && toggledHostsLine(toggledHostsLine(lines[i])) != lines[i])
            __builtin_trap();
        selected.push_back((choice >> (i % 8) & 1) != 0);
        kept += selected.back() ? 0 : 1;
    }
    if (withoutSelected(lines, selected).size() != kept)
        __builtin_trap();
    return 0;
}
