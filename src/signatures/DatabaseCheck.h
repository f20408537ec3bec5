#pragma once
// Checks for whoever maintains the database texts: every line the program would read
// differently from what its writer meant, with its 1-based line number.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct DatabaseProblem {
    std::size_t line;
    std::string message;
};

// The signature database text: lines with fewer columns than their record needs,
// registry lines whose path names a root and no key below it,
// checksums that are not 32 hexadecimal digits (a file or process checksum may list
// several, separated by ";"), masks with a "*" before another "*" or a "?", descriptions not closed by
// the "," the loader removes.
std::vector<DatabaseProblem> checkDatabaseText(std::string_view text);

// The virus pattern text: lines without a name, malformed patterns, run characters
// that stand for 0 because they are no hexadecimal digit.
std::vector<DatabaseProblem> checkVirusPatternText(std::string_view text);
