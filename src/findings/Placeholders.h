#pragma once
// The placeholders of signature paths ("%ProgramFilesDir%", "%SystemDir%", ...) and
// their expansion over folder values that the caller has read from the system.
#include <string>
#include <string_view>
#include <vector>

// Where the user profiles lie, which decides what the four per-user placeholders
// ("%StartupDir%", "%StartMenu%", "%ProfileDir%", "%AllUsersProfileDir%") stand for.
enum class ProfileLayout {
    // Windows 95 to XP: "Documents and Settings" with "All Users" among the profiles,
    // each profile's "Start Menu" in its own folder.
    DocumentsAndSettings,
    // Vista and later: the profiles where the system keeps them ("C:\Users\<name>"),
    // each user's Start Menu under its roaming application data, and the all-users
    // profile in "C:\ProgramData" with the common Start Menu below it.
    Users,
};

// Every folder is a path without a trailing backslash; a value that could not be
// obtained is empty.
struct PlaceholderFolders {
    std::string programFiles; // "ProgramFilesDir" of the current Windows version key
    std::string windows;
    std::string system;       // for example C:\WINDOWS\system32
    // The real system folder as a 32-bit program on 64-bit Windows reaches it without
    // switching its redirection off, C:\WINDOWS\Sysnative (the system folder it sees
    // is SysWOW64's); empty on 32-bit Windows.
    std::string nativeSystem;
    // The 64-bit programs' folder ("C:\Program Files") under WOW64, where the folder
    // above is "C:\Program Files (x86)"; empty on 32-bit Windows.
    std::string nativeProgramFiles;
    std::string rootDrive;    // the drive of the Windows folder, for example "C:"
    std::string temp;
    std::string desktop;
    std::string appData;
    std::string favorites;
    std::string logonName;
    // The current user's profile folder and the all-users one ("C:\ProgramData"),
    // which the Users layout names; the other layout builds its own.
    std::string profile;
    std::string allUsersProfile;
    // Read once with the profiles below.
    ProfileLayout profileLayout = ProfileLayout::DocumentsAndSettings;
    // The profiles for "%StartupDir%" and "%StartMenu%"; index 0 is the first. In the
    // Documents and Settings layout their folder names, in the Users layout each
    // profile's "Start Menu" folder (the common one for all users).
    std::vector<std::string> userProfiles;
};

// Replaces the fifteen placeholders in their fixed order (names compared without
// regard to case), the two per-user ones for the profile at profileIndex, then
// collapses every run of backslashes into one.
std::string ExpandPathPlaceholders(std::string_view path, int profileIndex, const PlaceholderFolders& folders);

// The expansions of a path in each half of 64-bit Windows: the one above, and when
// the path names "%System32Dir%" and there is a native system folder, the path in that
// one too (a file there is another file of the same name; its names start with the
// Sysnative folder, which every file operation reaches as it is); likewise for
// "%ProgramFilesDir%" and "%CommonFilesDir%" in the native program folder.
std::vector<std::string> ExpandPathInEachHalf(std::string_view path, int profileIndex,
                                              const PlaceholderFolders& folders);

// The folder that holds the user profiles: "Documents and Settings" beside the Program
// Files folder, so for "C:\Program Files" it is "C:\Documents and Settings\".
std::string profilesFolderOf(const std::string& programFilesFolder);

// The "Start Menu" folder of a profile folder of the Users layout, where Windows puts
// it: "<profile>\AppData\Roaming\Microsoft\Windows\Start Menu".
std::string usersLayoutStartMenu(const std::string& profileFolder);

// True when the path holds "%StartupDir%" or "%StartMenu%" and must therefore be
// expanded once for every entry of the user profiles.
bool needsEveryProfile(std::string_view path);
