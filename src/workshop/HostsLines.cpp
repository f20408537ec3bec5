#include "workshop/HostsLines.h"

std::string toggledHostsLine(const std::string& line) {
    if (!line.empty() && line.front() == '#')
        return line.substr(1);
    return "#" + line;
}

std::string hostsFilePath(bool ntFamily, const std::string& systemFolder, const std::string& windowsFolder) {
    return ntFamily ? systemFolder + "Drivers\\etc\\hosts" : windowsFolder + "hosts";
}

std::vector<std::string> withSelectedToggled(std::vector<std::string> lines, const std::vector<bool>& selected) {
    for (std::size_t i = 0; i < lines.size() && i < selected.size(); ++i)
        if (selected[i])
            lines[i] = toggledHostsLine(lines[i]);
    return lines;
}

std::vector<std::string> withoutSelected(const std::vector<std::string>& lines, const std::vector<bool>& selected) {
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (i >= selected.size() || !selected[i])
            kept.push_back(lines[i]);
    return kept;
}
