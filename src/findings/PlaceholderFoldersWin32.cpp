#include "findings/PlaceholderFoldersWin32.h"

#include "components/AsciiCase.h"
#include "components/RegistryKey.h"
#include "components/SpecialFolder.h"
#include "components/WindowsFamily.h"
#include "components/Wow64.h"
#include "system/SystemQueries.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

std::string withoutTrailingBackslash(std::string folder) {
    // A drive root such as "C:\" becomes "C:"; just one backslash is removed.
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
    // The query returns 0 on failure and the size it needs when the buffer is too small, which is
    // then above MAX_PATH. Both give an empty string.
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

// Vista (NT 6.0) moved the profiles out of "Documents and Settings"; every later
// version, whatever version number it gives a program, keeps that layout.
ProfileLayout systemProfileLayout() {
    return IsNtFamilyFrom(6) ? ProfileLayout::Users : ProfileLayout::DocumentsAndSettings;
}

std::string withEnvironmentExpanded(const std::string& text) {
    char expanded[MAX_PATH + 1] = {};
    const DWORD length = ExpandEnvironmentStringsA(text.c_str(), expanded, MAX_PATH);
    return length == 0 || length > MAX_PATH ? text : std::string(expanded);
}

constexpr const char* profileListKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";

// The local system, local service and network service accounts: their profiles lie in
// the Windows folder and belong to no one who logs on.
bool isServiceAccount(const std::string& sid) {
    return sid == "S-1-5-18" || sid == "S-1-5-19" || sid == "S-1-5-20";
}

// Every profile folder the system lists (ProfileImagePath of each account's key), in
// the order the registry lists the accounts. Windows shares the key between the two
// halves of 64-bit Windows; it is read in the 64-bit one, the system's own, regardless
// (on 32-bit Windows that is the one half).
std::vector<std::string> listedProfileFolders() {
    constexpr RegistryView systemsHalf = RegistryView::Bits64;
    std::vector<std::string> folders;
    const RegistryKey list =
        RegistryKey::open(HKEY_LOCAL_MACHINE, profileListKey, KEY_ENUMERATE_SUB_KEYS, systemsHalf);
    for (const std::string& sid : list.subkeyNames()) {
        if (isServiceAccount(sid))
            continue;
        const auto folder = RegistryKey::open(HKEY_LOCAL_MACHINE, std::string(profileListKey) + "\\" + sid,
                                              KEY_QUERY_VALUE, systemsHalf)
                                .readText("ProfileImagePath");
        if (folder && !folder->empty())
            folders.push_back(withoutTrailingBackslash(withEnvironmentExpanded(*folder)));
    }
    return folders;
}

// The current user's Start Menu from the shell first (index 0 is the current user, as
// it is on every system but 2000 and XP), then the other profiles', then the common
// one of all users; a folder named twice (the current user is listed too) once.
std::vector<std::string> usersLayoutStartMenus() {
    std::vector<std::string> startMenus;
    const auto add = [&startMenus](const std::string& folder) {
        const bool known = std::any_of(startMenus.begin(), startMenus.end(), [&folder](const std::string& each) {
            return upperAscii(each) == upperAscii(folder);
        });
        if (!folder.empty() && !known)
            startMenus.push_back(folder);
    };
    add(shellFolder(CSIDL_STARTMENU));
    for (const std::string& profile : listedProfileFolders())
        add(usersLayoutStartMenu(profile));
    add(shellFolder(CSIDL_COMMON_STARTMENU));
    return startMenus;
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
    // The layout of 2000 and XP builds these folders itself from the logon name.
    const bool usersLayout = systemProfileLayout() == ProfileLayout::Users;
    folders.profile = usersLayout ? shellFolder(CSIDL_PROFILE) : "";
    folders.allUsersProfile = usersLayout ? shellFolder(CSIDL_COMMON_APPDATA) : "";
}

void ReadUserProfiles(PlaceholderFolders& folders) {
    folders.profileLayout = systemProfileLayout();
    if (folders.profileLayout == ProfileLayout::Users)
        folders.userProfiles = usersLayoutStartMenus();
    else if (IsWin2000OrXP())
        folders.userProfiles = subfolderNames(profilesFolderOf(programFilesFolder()));
    else
        folders.userProfiles = {logonName()};
}

std::vector<std::string> subfolderNames(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
    // Just "*" is appended, so the folder must end in a backslash, as the result of
    // profilesFolderOf does.
    HANDLE first = FindFirstFileA((folder + "*").c_str(), &entry);
    if (first == INVALID_HANDLE_VALUE)
        return names;
    // Takes the handle only after the check above, since unique_ptr skips a null handle but would
    // pass INVALID_HANDLE_VALUE to FindClose.
    const std::unique_ptr<void, decltype(&FindClose)> search(first, &FindClose);
    do {
        const std::string name = entry.cFileName;
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..")
            names.push_back(name);
    } while (FindNextFileA(search.get(), &entry));
    return names;
}
