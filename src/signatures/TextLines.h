#pragma once
// Splits 8-bit text into lines: CR LF, LF or CR alone end a line; a last line without
// an end still counts, an end at the very end of the text adds no empty line.
#include <string_view>
#include <vector>

// Walks the lines of a text one at a time, without a list of them.
class TextLineReader {
public:
    explicit TextLineReader(std::string_view text) : cursor_(text.data()), end_(text.data() + text.size()) {}
    // False after the last line.
    bool next(std::string_view& line);

private:
    const char* cursor_;
    const char* end_;
};

std::vector<std::string_view> splitTextLines(std::string_view text);
