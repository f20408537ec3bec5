#include "findings/PlaceholderFoldersWin32.h"

#include "components/AsciiCase.h"
#include "components/RegistryKey.h"
#include "components/SpecialFolder.h"
#include "components/Wow64.h"
#include "system/SystemQueries.h"

#include <windows.h>
#include <shlobj.h>

#include <memory>
#include <stdexcept>

namespace {

std::string withoutTrailingBackslash(std::string folder) {
    if (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    return folder;
}

// Under WOW64 the 64-bit half names the 64-bit programs' folder.
std::string programFilesFolder(RegistryView view = RegistryView::Native) {
    return RegistryKey::open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", KEY_QUERY_VALUE, view)
        .readText("ProgramFilesDir")
        .value_or(std::string());
}

std::string nativeProgramFilesFolder(const std::string& programFiles) {
    if (!runsUnderWow64())
        return {};
    const std::string native = programFilesFolder(RegistryView::Bits64);
    return upperAscii(native) == upperAscii(programFiles) ? std::string() : native;
}

template <typename Query>
std::string systemFolder(Query query) {
    char folder[MAX_PATH + 1] = {};
    const UINT length = query(folder, MAX_PATH);
    return length == 0 || length > MAX_PATH ? std::string() : withoutTrailingBackslash(std::string(folder, length));
}

std::string temporaryFolder() {
    char folder[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathA(MAX_PATH, folder);
    return length == 0 || length > MAX_PATH ? std::string() : withoutTrailingBackslash(std::string(folder, length));
}

// The shell's folder of the current user.
std::string shellFolder(int csidl) { return withoutTrailingBackslash(specialFolderPath(csidl)); }

std::string logonName() {
    try {
        return GetLoggedOnUserName(false);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

void ReadPlaceholderFolders(PlaceholderFolders& folders) {
    folders.programFiles = programFilesFolder();
    folders.windows = systemFolder(GetWindowsDirectoryA);
    folders.system = systemFolder(GetSystemDirectoryA);
    folders.nativeProgramFiles = nativeProgramFilesFolder(folders.programFiles);
    // Windows XP 64-bit has no Sysnative: nothing is found there, as before.
    folders.nativeSystem = runsUnderWow64() && !folders.windows.empty() ? folders.windows + "\\Sysnative" : "";
    folders.rootDrive = folders.windows.size() >= 2 && folders.windows[1] == ':' ? folders.windows.substr(0, 2) : "";
    folders.temp = temporaryFolder();
    folders.desktop = shellFolder(CSIDL_DESKTOPDIRECTORY);
    folders.appData = shellFolder(CSIDL_APPDATA);
    folders.favorites = shellFolder(CSIDL_FAVORITES);
    folders.logonName = logonName();
}

std::vector<std::string> ReadUserProfiles() {
    if (!IsWin2000OrXP())
        return {logonName()};
    return subfolderNames(profilesFolderOf(programFilesFolder()));
}

std::vector<std::string> subfolderNames(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
    HANDLE first = FindFirstFileA((folder + "*").c_str(), &entry);
    if (first == INVALID_HANDLE_VALUE)
        return names;
    const std::unique_ptr<void, decltype(&FindClose)> search(first, &FindClose);
    do {
        const std::string name = entry.cFileName;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..")
            names.push_back(name);
    } while (FindNextFileA(search.get(), &entry));
    return names;
}
