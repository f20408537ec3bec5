#pragma once
// File-name masks of the wildcard signatures: "*" and "?" without backtracking.
#include <string_view>

// A star is followed by a literal character or ends the mask; a star followed by
// another star or a question mark makes the mask malformed.
bool IsWellFormedMask(std::string_view mask);

// Case-insensitive by the locale's rules. A star stands for the shortest run up to
// the first occurrence of the character that follows it. A malformed mask matches
// nothing.
bool MatchesMask(std::string_view name, std::string_view mask);

// The same match for a name and a mask that are already upper-cased; the scan
// upper-cases each mask once and each file name once.
bool MatchesUpperCasedMask(std::string_view name, std::string_view mask);
