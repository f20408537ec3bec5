#pragma once
// The text of "Varnholt.db2": one "name=pattern" per line. Every line, empty lines
// included, takes the next pattern index (counting from 1), so names[k] belongs to
// the pattern with index k + 1.
#include <string>
#include <string_view>
#include <vector>

struct VirusPatternList {
    std::vector<std::string> names;    // VirusNames: the text before the first "="
    std::vector<std::string> patterns; // the text after it; the whole line without "="
};

VirusPatternList splitVirusPatternText(std::string_view text);
