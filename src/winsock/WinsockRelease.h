#pragma once
// Which Winsock settings a Windows release has, by its release code (0 Windows 95,
// 1 Windows 98, 2 Windows 98 Second Edition, 3 Windows ME, 4 Windows NT 4.0,
// 5 Windows 2000, 6 Windows XP, -1 any other release).
#include <string>

enum class WinsockFamily {
    Nt,           // Windows 2000 and XP
    Windows9x,    // Windows 95, 98, 98 Second Edition and ME
    Unsupported,  // Windows NT 4.0 and releases the tool does not know
};

WinsockFamily winsockFamilyFor(int versionCode);

// The name the tool shows for the release: "Windows 95" ... "Windows XP", "Unknown".
std::string releaseName(int versionCode);
