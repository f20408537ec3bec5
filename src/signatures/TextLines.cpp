#include "signatures/TextLines.h"

#include <cstring>

std::vector<std::string_view> splitTextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    const char* const end = text.data() + text.size();
    const char* start = text.data();
    const char* cursor = start;
    while (cursor < end) {
        // memchr finds the common LF quickly; a CR before it ends the line earlier.
        const char* lf = static_cast<const char*>(std::memchr(cursor, '\n', static_cast<std::size_t>(end - cursor)));
        const char* stop = lf ? lf : end;
        const char* cr = static_cast<const char*>(std::memchr(cursor, '\r', static_cast<std::size_t>(stop - cursor)));
        if (cr) {
            lines.emplace_back(start, static_cast<std::size_t>(cr - start));
            cursor = (cr + 1 < end && cr[1] == '\n') ? cr + 2 : cr + 1;
        } else if (lf) {
            lines.emplace_back(start, static_cast<std::size_t>(lf - start));
            cursor = lf + 1;
        } else {
            lines.emplace_back(start, static_cast<std::size_t>(end - start));
            cursor = end;
        }
        start = cursor;
    }
    return lines;
}
