#pragma once
// The classification of the running Windows version that the administrator test uses.
#include <string_view>

enum class PlatformFamily { Windows9x, WindowsNT, Other };

struct OsVersionFacts {
    PlatformFamily family = PlatformFamily::Other;
    unsigned major = 0;
    unsigned minor = 0;
    std::string_view servicePack; // the service-pack text of the version query
};

// 0 Windows 95, 1 Windows 98, 2 Windows 98 SE, 3 Windows Me, 4 NT 4 or older,
// 5 Windows 2000, 6 Windows XP, -1 anything else.
int OsVersionCode(const OsVersionFacts& facts);
