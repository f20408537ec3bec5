#pragma once
// The release code of a Windows version: 0 Windows 95, 1 Windows 98, 2 Windows 98
// Second Edition, 3 Windows ME, 4 Windows NT 4.0, 5 Windows 2000, 6 Windows XP, -1 any
// other release.
#include <string_view>

enum class WindowsPlatform { Other, Windows95Family, NtFamily };

int windowsVersionCodeFor(WindowsPlatform platform, unsigned major, unsigned minor,
                          std::string_view servicePack);
