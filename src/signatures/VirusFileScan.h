#pragma once
#include <string>

#include "signatures/VirusPatterns.h"

// Results of ScanFileForViruses besides a pattern index (1 or more).
inline constexpr int NoVirusPattern = -1;
inline constexpr int NotAnExecutableImage = -6;
inline constexpr int FileUnreadable = -10;

// Scans an executable image for the virus patterns: the index of the pattern reported
// last over the whole file, NoVirusPattern, NotAnExecutableImage (also when its header
// cannot be examined) or FileUnreadable. Never throws.
int ScanFileForViruses(const VirusPatterns& patterns, const std::string& path);
