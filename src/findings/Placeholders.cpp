#include "findings/Placeholders.h"

#include "signatures/SignatureKey.h"

#include <string_view>

namespace {

constexpr std::string_view startupDir = "%StartupDir%";
constexpr std::string_view startMenu = "%StartMenu%";

// Replaces every occurrence of name, a..z case ignored, from left to right; the
// inserted value is not searched again.
std::string replaceEveryNoCase(const std::string& text, std::string_view name, const std::string& value) {
    const std::string upperText = upperAscii(text);
    const std::string upperName = upperAscii(name);
    std::string result;
    std::size_t from = 0;
    for (std::size_t at; (at = upperText.find(upperName, from)) != std::string::npos; from = at + name.size()) {
        result.append(text, from, at - from);
        result += value;
    }
    result.append(text, from);
    return result;
}

std::string collapseBackslashRuns(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        if (c != '\\' || result.empty() || result.back() != '\\')
            result += c;
    return result;
}

// The entry at the profile index; none when the list holds no such entry (it may be
// empty when the profiles could not be read).
const std::string* listedProfile(const PlaceholderFolders& folders, int profileIndex) {
    const auto& profiles = folders.userProfiles;
    if (profileIndex >= 0 && static_cast<std::size_t>(profileIndex) < profiles.size())
        return &profiles[static_cast<std::size_t>(profileIndex)];
    return nullptr;
}

// The folders of the four per-user placeholders for one profile.
struct ProfileFolders {
    std::string startMenu;
    std::string profile;
    std::string allUsersProfile;
};

// A missing profile stands for the current user's own, named by the logon name; so it
// never yields a path outside the profiles folder.
ProfileFolders documentsAndSettingsFolders(const PlaceholderFolders& folders, int profileIndex) {
    const std::string* listed = listedProfile(folders, profileIndex);
    const std::string documentsAndSettings = folders.rootDrive + "\\Documents and Settings\\";
    return {profilesFolderOf(folders.programFiles) + (listed ? *listed : folders.logonName) + "\\Start Menu",
            documentsAndSettings + folders.logonName, documentsAndSettings + "All Users"};
}

// Here too a missing profile is the current user's own.
ProfileFolders usersFolders(const PlaceholderFolders& folders, int profileIndex) {
    const std::string* listed = listedProfile(folders, profileIndex);
    return {listed ? *listed : usersLayoutStartMenu(folders.profile), folders.profile, folders.allUsersProfile};
}

ProfileFolders profileFolders(const PlaceholderFolders& folders, int profileIndex) {
    return folders.profileLayout == ProfileLayout::Users ? usersFolders(folders, profileIndex)
                                                         : documentsAndSettingsFolders(folders, profileIndex);
}

std::string withoutLastTwo(const std::string& text) { return text.size() < 2 ? std::string() : text.substr(0, text.size() - 2); }

} // namespace

std::string ExpandPathPlaceholders(std::string_view path, int profileIndex, const PlaceholderFolders& folders) {
    const ProfileFolders profile = profileFolders(folders, profileIndex);
    const std::pair<std::string_view, std::string> rows[] = {
        {"%ProgramFilesDir%", folders.programFiles},
        {"%CommonFilesDir%", folders.programFiles + "\\Common Files"},
        {"%RootDrive%", folders.rootDrive},
        {startupDir, profile.startMenu + "\\Programs\\Startup"},
        {startMenu, profile.startMenu + "\\Programs"},
        {"%ProfileDir%", profile.profile},
        {"%AllUsersProfileDir%", profile.allUsersProfile},
        {"%WindowsDir%", folders.windows},
        // "system32" loses its "32": the 16-bit system folder beside it.
        {"%SystemDir%", withoutLastTwo(folders.system)},
        {"%System32Dir%", folders.system},
        {"%TempDir%", folders.temp},
        {"%Desktop%", folders.desktop},
        {"%AppData%", folders.appData},
        // Deliberately the current user's folder: signatures written for it expect that.
        {"%AllUsersAppData%", folders.appData},
        {"%Favorites%", folders.favorites},
    };
    std::string result(path);
    for (const auto& [name, value] : rows)
        result = replaceEveryNoCase(result, name, value);
    return collapseBackslashRuns(result);
}

std::vector<std::string> ExpandPathInEachHalf(std::string_view path, int profileIndex,
                                              const PlaceholderFolders& folders) {
    constexpr std::string_view system32 = "%System32Dir%";
    const std::string text(path);
    const std::string upper = upperAscii(text);
    const auto names = [&](std::string_view name) { return upper.find(upperAscii(name)) != std::string::npos; };
    std::vector<std::string> paths{ExpandPathPlaceholders(path, profileIndex, folders)};
    if (!folders.nativeSystem.empty() && names(system32))
        paths.push_back(
            ExpandPathPlaceholders(replaceEveryNoCase(text, system32, folders.nativeSystem), profileIndex, folders));
    if (!folders.nativeProgramFiles.empty() && (names("%ProgramFilesDir%") || names("%CommonFilesDir%"))) {
        PlaceholderFolders native = folders;
        native.programFiles = folders.nativeProgramFiles;
        paths.push_back(ExpandPathPlaceholders(path, profileIndex, native));
    }
    return paths;
}

std::string profilesFolderOf(const std::string& programFilesFolder) {
    const auto slash = programFilesFolder.rfind('\\');
    return programFilesFolder.substr(0, slash == std::string::npos ? 0 : slash + 1) + "Documents and Settings\\";
}

std::string usersLayoutStartMenu(const std::string& profileFolder) {
    return profileFolder + "\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu";
}

bool needsEveryProfile(std::string_view path) {
    const std::string upper = upperAscii(path);
    return upper.find(upperAscii(startupDir)) != std::string::npos ||
           upper.find(upperAscii(startMenu)) != std::string::npos;
}
