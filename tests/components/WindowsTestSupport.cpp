#include "WindowsTestSupport.h"

#include <windows.h>

std::string lowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool runningAsWindows98Copy() {
    char path[MAX_PATH + 1] = {};
    const std::string own = lowerAscii(std::string(path, GetModuleFileNameA(nullptr, path, MAX_PATH)));
    const std::string suffix = "-win98.exe";
    return own.size() >= suffix.size() && own.compare(own.size() - suffix.size(), suffix.size(), suffix) == 0;
}
