#include "system/ToolPathText.h"

#include "components/AsciiCase.h"

#include <initializer_list>

namespace {

std::string bareName(std::string_view tool) {
    std::string name = upperAscii(tool);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".EXE") == 0)
        name.resize(name.size() - 4);
    return name;
}

bool isOneOf(const std::string& name, std::initializer_list<std::string_view> names) {
    for (const std::string_view candidate : names)
        if (name == candidate)
            return true;
    return false;
}

} // namespace

ToolFolder toolFolderOf(std::string_view tool, bool ntFamily) {
    const std::string name = bareName(tool);
    if (isOneOf(name, {"REGEDIT", "NOTEPAD", "EXPLORER"}))
        return ToolFolder::Windows;
    if (name == "IPCONFIG" && !ntFamily)
        return ToolFolder::Windows;
    return ToolFolder::System;
}

std::string toolPathIn(std::string_view tool, bool ntFamily, std::string_view systemFolder,
                       std::string_view windowsFolder) {
    std::string path(toolFolderOf(tool, ntFamily) == ToolFolder::Windows ? windowsFolder : systemFolder);
    if (path.empty() || path.back() != '\\')
        path += '\\';
    return path + std::string(tool);
}

std::string_view toolNameOf(std::string_view commandLine) { return commandLine.substr(0, commandLine.find(' ')); }

std::string withToolPath(std::string_view commandLine, std::string_view toolPath) {
    return "\"" + std::string(toolPath) + "\"" + std::string(commandLine.substr(toolNameOf(commandLine).size()));
}
