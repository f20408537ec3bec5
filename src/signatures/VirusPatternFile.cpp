/*
 * Turns the pattern text into two parallel lists of owned strings, one entry in each per line.
 */
#include "signatures/VirusPatternFile.h"

#include "components/TextLines.h"

VirusPatternList splitVirusPatternText(std::string_view text) {
    const std::vector<std::string_view> lines = splitTextLines(text);
    VirusPatternList list;
    list.names.reserve(lines.size());
    list.patterns.reserve(lines.size());
    for (const std::string_view line : lines) {
        // The first "=" splits the line: "A=B=C" gives the name "A" and the pattern "B=C".
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            list.names.emplace_back();
            list.patterns.emplace_back(line);
        } else {
            list.names.emplace_back(line.substr(0, equals));
            list.patterns.emplace_back(line.substr(equals + 1));
        }
    }
    return list;
}
