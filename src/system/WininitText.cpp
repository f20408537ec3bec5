#include "system/WininitText.h"

#include "components/TextLines.h"
#include "system/PathText.h"

#include <algorithm>
#include <vector>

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
