#pragma once
// Text files read as lines, the way the program's list files are read: a line ends at
// CR LF, LF or CR, and a line break at the very end starts no further line.
#include <string>
#include <string_view>
#include <vector>

template <typename Char>
std::vector<std::basic_string<Char>> splitLinesOf(std::basic_string_view<Char> text) {
    std::vector<std::basic_string<Char>> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != Char('\r') && text[end] != Char('\n'))
            ++end;
        lines.emplace_back(text.substr(start, end - start));
        if (end + 1 < text.size() && text[end] == Char('\r') && text[end + 1] == Char('\n'))
            ++end;
        start = end + 1;
    }
    return lines;
}
