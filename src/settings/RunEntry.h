#pragma once
// The "start with Windows" entry of the main program under the user's Run key.
#include <string>

inline constexpr const char* runKeyPath = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* runValueName = "Varnholt";

// The executable's path followed by " /s"; quoted when the path holds a space.
std::string runEntryData(const std::string& executablePath);
