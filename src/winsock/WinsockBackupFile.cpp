#include "winsock/WinsockBackupFile.h"

#include <algorithm>
#include <cstddef>

namespace {

std::vector<std::string> textLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

} // namespace

std::string backupFileText(const WinsockRules& rules, const std::vector<std::string>& values) {
    std::string text = rules.backupHeader + "\r\n";
    for (const auto& value : values)
        text += value + "\r\n";
    return text + backupTrailer + "\r\n";
}

// A file that is too short is refused as a whole before anything is written, so a
// restore never leaves the catalog half old and half new.
std::optional<std::vector<std::string>> restorableValues(const WinsockRules& rules, std::string_view fileText) {
    std::vector<std::string> lines = textLines(fileText);
    if (lines.empty() ||
        std::find(rules.acceptedHeaders.begin(), rules.acceptedHeaders.end(), lines.front()) ==
            rules.acceptedHeaders.end() ||
        lines.size() < 1 + rules.values.size())
        return std::nullopt;
    return std::vector<std::string>(lines.begin() + 1, lines.begin() + 1 + static_cast<std::ptrdiff_t>(rules.values.size()));
}
