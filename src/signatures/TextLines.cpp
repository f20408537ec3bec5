/*
 * Cuts text into lines by moving a cursor past one line ending per call; the lines are views into
 * the caller's text, which must outlive them.
 */
#include "signatures/TextLines.h"

#include <cstring>

bool TextLineReader::next(std::string_view& line) {
    if (cursor_ >= end_)
        return false;
    const char* const start = cursor_;
    // memchr finds the common LF quickly; a CR before it ends the line earlier.
    const char* lf = static_cast<const char*>(std::memchr(cursor_, '\n', static_cast<std::size_t>(end_ - cursor_)));
    const char* stop = lf ? lf : end_;
    // The search stops at the LF, so a CR found here ends the line first: "a\rb\n" gives "a", then
    // "b".
    const char* cr = static_cast<const char*>(std::memchr(cursor_, '\r', static_cast<std::size_t>(stop - cursor_)));
    if (cr) {
        line = std::string_view(start, static_cast<std::size_t>(cr - start));
        // CR LF is skipped as a pair, or its LF would come back as an empty line.
        cursor_ = (cr + 1 < end_ && cr[1] == '\n') ? cr + 2 : cr + 1;
    } else if (lf) {
        line = std::string_view(start, static_cast<std::size_t>(lf - start));
        cursor_ = lf + 1;
    } else {
        line = std::string_view(start, static_cast<std::size_t>(end_ - start));
        cursor_ = end_;
    }
    return true;
}

std::vector<std::string_view> splitTextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    TextLineReader reader(text);
    for (std::string_view line; reader.next(line);)
        lines.push_back(line);
    return lines;
}
