#pragma once
// "Version.dat" and the server's "version.txt": the first line is a version number.
#include <string>
#include <string_view>

inline constexpr const char* installedVersionText = "402";

// The whole decimal number on the first line; 0 when the text is empty or the line
// is anything else ("4.03" too).
int versionNumberOf(std::string_view fileText);
