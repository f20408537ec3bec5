#pragma once
// Which Windows the system-operations tests run as: the build runs a copy of each
// test executable named *-win98.exe in Wine's Windows 98 mode.
#include <windows.h>

#include <string>

namespace sysopstest {

inline bool inWin98Mode() {
    char path[MAX_PATH + 1] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string name(path);
    const std::string suffix = "-win98.exe";
    return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace sysopstest
