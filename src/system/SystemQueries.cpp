#include "system/SystemQueries.h"

#include "components/SystemError.h"
#include "components/WindowsFamily.h"
#include "system/PathText.h"
#include "system/VersionCode.h"

#include <windows.h>

#include <stdexcept>

int WindowsVersionCode() {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExA(&version))
        return -1;
    const WindowsPlatform platform = version.dwPlatformId == VER_PLATFORM_WIN32_NT ? WindowsPlatform::NtFamily
                                     : version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS
                                         ? WindowsPlatform::Windows95Family
                                         : WindowsPlatform::Other;
    return windowsVersionCodeFor(platform, version.dwMajorVersion, version.dwMinorVersion,
                                 version.szCSDVersion);
}

bool IsWin2000OrXP() {
    return WindowsVersionCode() > 4;
}

bool IsWin2000OrLater() { return IsNtFamilyFrom(5); }

std::int64_t GetFileSizeOf(const std::string& path) {
    WIN32_FIND_DATAA found{};
    const HANDLE search = FindFirstFileA(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    FindClose(search);
    return (static_cast<std::int64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
}

std::string MakeTempFileName() {
    char folder[MAX_PATH + 1] = {};
    char name[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathA(MAX_PATH, folder);
    if (length == 0 || length > MAX_PATH || GetTempFileNameA(folder, "abc", 0, name) == 0)
        throw std::runtime_error("GetTempFileName API failed." + systemErrorMessage(GetLastError()));
    return name;
}

bool IsFixedDrive(char letter) {
    if (letter >= 'A' && letter <= 'Z')
        letter = static_cast<char>(letter - 'A' + 'a');
    const std::string root = std::string(1, letter) + ":\\";
    return GetDriveTypeA(root.c_str()) == DRIVE_FIXED;
}

std::string GetLoggedOnUserName(bool upperCase) {
    char buffer[257] = {};
    DWORD size = sizeof buffer;
    if (!GetUserNameA(buffer, &size))
        throw std::runtime_error(systemErrorMessage(GetLastError()));
    const std::string name(buffer);
    return upperCase ? upperAscii(name) : name;
}
