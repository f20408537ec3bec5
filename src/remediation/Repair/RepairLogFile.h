#pragma once
// The repair log saved as a text file.
#include <string>
#include <vector>

// The chosen name with ".txt" appended unless its extension already is ".txt" (any case).
std::string withTextExtension(const std::string& fileName);
// The lines, each ended by CR LF.
std::string logFileText(const std::vector<std::string>& lines);
