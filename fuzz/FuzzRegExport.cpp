// Registry export text on any bytes, and its reduction to one value. The input is the
// value name, a NUL byte, the key path, a NUL byte, then the export's bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "remediation/Quarantine/RegExportText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto take = [&input]() {
        const std::size_t end = input.find('\0');
        const std::string_view part = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        return part;
    };
    const std::string_view valueName = take();
    const std::string_view keyPath = take();

    const RegExportText exported = decodeRegExport(input);
    // Written back, the lines read the same in the same encoding.
    const RegExportText again = decodeRegExport(encodeRegExport(exported));
    if (again.encoding != exported.encoding || again.lines != exported.lines)
        __builtin_trap();

    const RegExportText reduced = reduceRegExportToValue(exported, widenBytes(valueName), widenBytes(keyPath));
    if (reduced.encoding != exported.encoding || reduced.lines.size() < 4 || reduced.lines[0] != u"REGEDIT4" ||
        !reduced.lines[1].empty())
        __builtin_trap();
    return 0;
}
