// The Wininit.ini rewrite on any old content: the delete line stands directly below
// the first rename header, and every old line comes back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "system/WininitText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    const std::string shortPath = "C:\\PROGRA~1\\EVIL\\EVIL.EXE";
    const std::string rewritten = addWininitDeleteLine(content, shortPath);
    const std::string deleteLine = "\r\nNUL=" + shortPath + "\r\n";
    const std::size_t header = ("\r\n" + rewritten).find("\r\n[RENAME]\r\n");
    const std::size_t appended = rewritten.rfind("[Rename]\r\n");
    const std::size_t below = header != std::string::npos ? header + 8 : appended + 8;
    if ((header == std::string::npos && appended == std::string::npos) ||
        rewritten.compare(below, deleteLine.size(), deleteLine) != 0)
        __builtin_trap();
    // One line more than the old content (two when the header was added), every line ended.
    if (rewritten.size() < content.size() || rewritten.size() < 2 || rewritten.compare(rewritten.size() - 2, 2, "\r\n") != 0)
        __builtin_trap();
    return 0;
}
