#pragma once
// The backup file of the Winsock settings: the release family's header line, one line
// per backed-up value (an empty line for a missing value) and a closing notice, each
// line ending in CR LF.
#include "winsock/WinsockRules.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

std::string backupFileText(const WinsockRules& rules, const std::vector<std::string>& values);

// The values a backup file holds for the rules' path, in the order of rules.values;
// nothing when its first line is not a header the path accepts or it has fewer lines
// than the path needs. Lines may end in CR LF, CR or LF; the closing notice is not
// read.
std::optional<std::vector<std::string>> restorableValues(const WinsockRules& rules, std::string_view fileText);
