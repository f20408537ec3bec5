#include "winsock/WinsockRelease.h"

// NT 4.0 and unknown releases have neither the 95 family's settings nor those of
// Windows 2000 and XP; importing either stock set there would replace settings the
// tool knows nothing about, so they get no path at all.
WinsockFamily winsockFamilyFor(int versionCode) {
    if (versionCode == 5 || versionCode == 6)
        return WinsockFamily::Nt;
    if (versionCode >= 0 && versionCode <= 3)
        return WinsockFamily::Windows9x;
    return WinsockFamily::Unsupported;
}

std::string releaseName(int versionCode) {
    static const char* const names[] = {"Windows 95", "Windows 98", "Windows 98 Second Edition",
                                        "Windows Millennium Edition", "Windows NT", "Windows 2000",
                                        "Windows XP"};
    if (versionCode < 0 || versionCode > 6)
        return "Unknown";
    return names[versionCode];
}
