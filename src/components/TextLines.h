#pragma once
// Text split into lines, the way every file of the program is read: CR LF, LF or CR
// alone end a line; a last line without an end still counts, an end at the very end of
// the text adds no empty line. For 8-bit text and for the UTF-16 of registry exports.
#include <string>
#include <string_view>
#include <vector>

// Walks the lines of a text one at a time, without a list of them.
template <typename Char>
class BasicTextLineReader {
public:
    explicit BasicTextLineReader(std::basic_string_view<Char> text)
        : cursor_(text.data()), end_(text.data() + text.size()) {}

    // False after the last line.
    bool next(std::basic_string_view<Char>& line) {
        using Traits = std::char_traits<Char>;
        if (cursor_ >= end_)
            return false;
        const Char* const start = cursor_;
        // The common LF is found first (memchr for 8-bit text); a CR before it ends the line
        // earlier. The LF found is kept until the cursor passes it, so that text of CR line
        // ends is not searched to its end again for every line.
        if (!nextLf_ || nextLf_ < cursor_) {
            const Char* lf = Traits::find(cursor_, static_cast<std::size_t>(end_ - cursor_), Char('\n'));
            nextLf_ = lf ? lf : end_;
        }
        const Char* const lf = nextLf_ < end_ ? nextLf_ : nullptr;
        const Char* const cr = Traits::find(cursor_, static_cast<std::size_t>(nextLf_ - cursor_), Char('\r'));
        if (cr) {
            line = {start, static_cast<std::size_t>(cr - start)};
            cursor_ = (cr + 1 < end_ && cr[1] == Char('\n')) ? cr + 2 : cr + 1;
        } else if (lf) {
            line = {start, static_cast<std::size_t>(lf - start)};
            cursor_ = lf + 1;
        } else {
            line = {start, static_cast<std::size_t>(end_ - start)};
            cursor_ = end_;
        }
        return true;
    }

private:
    const Char* cursor_;
    const Char* end_;
    const Char* nextLf_ = nullptr; // the first LF at or after the cursor, or end_ for none
};

using TextLineReader = BasicTextLineReader<char>;

// The lines as views into the text.
template <typename Char>
std::vector<std::basic_string_view<Char>> splitTextLines(std::basic_string_view<Char> text) {
    std::vector<std::basic_string_view<Char>> lines;
    BasicTextLineReader<Char> reader(text);
    for (std::basic_string_view<Char> line; reader.next(line);)
        lines.push_back(line);
    return lines;
}
inline std::vector<std::string_view> splitTextLines(std::string_view text) { return splitTextLines<char>(text); }

// The lines as strings of their own.
template <typename Char>
std::vector<std::basic_string<Char>> splitLines(std::basic_string_view<Char> text) {
    const std::vector<std::basic_string_view<Char>> lines = splitTextLines(text);
    return std::vector<std::basic_string<Char>>(lines.begin(), lines.end());
}
inline std::vector<std::string> splitLines(std::string_view text) { return splitLines<char>(text); }
