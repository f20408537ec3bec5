#pragma once
// The hosts editor's rules over the lines of the hosts file.
#include <string>
#include <vector>

// A line starting with "#" loses that character; any other line, an empty one too,
// gets "#" in front.
std::string toggledHostsLine(const std::string& line);

// Where the hosts file lies: on the NT family in the system folder's "Drivers\etc",
// otherwise in the Windows folder (both folders given with a trailing backslash).
std::string hostsFilePath(bool ntFamily, const std::string& systemFolder, const std::string& windowsFolder);

// The lines with those whose flag is set toggled, each once.
std::vector<std::string> withSelectedToggled(std::vector<std::string> lines, const std::vector<bool>& selected);

// The lines without those whose flag is set.
std::vector<std::string> withoutSelected(const std::vector<std::string>& lines, const std::vector<bool>& selected);
