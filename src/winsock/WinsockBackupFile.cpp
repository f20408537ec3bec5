#include "winsock/WinsockBackupFile.h"

#include "components/TextLines.h"

#include <algorithm>
#include <cstddef>

std::string backupFileText(const WinsockRules& rules, const std::vector<std::string>& values) {
    std::string text = rules.backupHeader + "\r\n";
    for (const auto& value : values)
        text += value + "\r\n";
    return text + backupTrailer + "\r\n";
}

// A file that is too short is refused as a whole before anything is written, so a
// restore never leaves the catalog half old and half new.
std::optional<std::vector<std::string>> restorableValues(const WinsockRules& rules, std::string_view fileText) {
    std::vector<std::string> lines = splitLines(fileText);
    if (lines.empty() ||
        std::find(rules.acceptedHeaders.begin(), rules.acceptedHeaders.end(), lines.front()) ==
            rules.acceptedHeaders.end() ||
        lines.size() < 1 + rules.values.size())
        return std::nullopt;
    return std::vector<std::string>(lines.begin() + 1, lines.begin() + 1 + static_cast<std::ptrdiff_t>(rules.values.size()));
}
