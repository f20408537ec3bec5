#include "system/WininitText.h"

#include "system/PathText.h"

#include <algorithm>
#include <vector>

namespace {

// Lines end at CR LF, LF or CR; a last line without an end still counts.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

} // namespace

std::string addWininitDeleteLine(const std::optional<std::string>& oldContent,
                                 std::string_view shortPath) {
    std::vector<std::string> lines = oldContent ? splitLines(*oldContent) : std::vector<std::string>{};
    for (auto& line : lines)
        line = upperAscii(line);

    auto header = std::find(lines.begin(), lines.end(), "[RENAME]");
    if (header == lines.end())
        header = lines.insert(lines.end(), "[Rename]");
    lines.insert(header + 1, "NUL=" + std::string(shortPath));

    std::string content;
    for (const auto& line : lines)
        content += line + "\r\n";
    return content;
}
