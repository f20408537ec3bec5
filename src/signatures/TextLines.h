#pragma once
// Splits 8-bit text into lines: CR LF, LF or CR alone end a line; a last line without
// an end still counts, an end at the very end of the text adds no empty line.
#include <string_view>
#include <vector>

std::vector<std::string_view> splitTextLines(std::string_view text);
