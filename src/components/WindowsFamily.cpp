#include "components/WindowsFamily.h"

#include <windows.h>

bool IsNtFamily() { return IsNtFamilyFrom(0); }

bool IsNtFamilyFrom(unsigned majorVersion) {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    return GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT &&
           version.dwMajorVersion >= majorVersion;
}
