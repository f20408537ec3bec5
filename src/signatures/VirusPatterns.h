#pragma once
// What the virus pattern build leaves for the run: the names of the patterns in file
// order (pattern index k is named VirusNames[k - 1]) and the compiled automaton.
#include <string>
#include <vector>

#include "signatures/VirusPatternMatcher.h"

struct VirusPatterns {
    std::vector<std::string> VirusNames;
    ::VirusPatternMatcher VirusPatternMatcher;
};
