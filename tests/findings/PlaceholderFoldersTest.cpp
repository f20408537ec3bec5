#include "findings/PlaceholderFoldersWin32.h"

#include "components/AsciiCase.h"
#include "components/RegistryKey.h"
#include "system/SystemQueries.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdlib>

namespace {

bool isFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool endsWithBackslash(const std::string& path) { return !path.empty() && path.back() == '\\'; }

// The 64-bit prefix runs in Windows 10 mode, the 32-bit ones in XP and 98 mode.
bool isWindows10Prefix() {
    const char* arch = std::getenv("VARNHOLT_WINE_ARCH");
    return arch && std::string(arch) == "win64";
}

std::string shellFolder(int csidl) {
    char folder[MAX_PATH] = {};
    return SHGetSpecialFolderPathA(nullptr, folder, csidl, FALSE) ? std::string(folder) : std::string();
}

TEST(PlaceholderFolders, AreTheSystemsFoldersWithoutTrailingBackslash) {
    PlaceholderFolders folders;
    ReadPlaceholderFolders(folders);
    EXPECT_EQ(folders.programFiles, "C:\\Program Files");
    EXPECT_EQ(folders.rootDrive, "C:");
    EXPECT_EQ(upperAscii(folders.windows.substr(0, 3)), "C:\\");
    for (const std::string* folder : {&folders.windows, &folders.system, &folders.temp, &folders.desktop,
                                      &folders.appData}) {
        EXPECT_TRUE(isFolder(*folder)) << *folder;
        EXPECT_FALSE(endsWithBackslash(*folder)) << *folder;
    }
    EXPECT_FALSE(folders.favorites.empty());
    EXPECT_FALSE(endsWithBackslash(folders.favorites));
    EXPECT_EQ(folders.logonName, GetLoggedOnUserName(false));
}

TEST(PlaceholderFolders, GiveSystemDirAndSystem32DirOfTheRealSystemFolder) {
    PlaceholderFolders folders;
    ReadPlaceholderFolders(folders);
    const std::string system32 = ExpandPathPlaceholders("%System32Dir%\\x.dll", 0, folders);
    const std::string system = ExpandPathPlaceholders("%SystemDir%\\x.dll", 0, folders);
    EXPECT_EQ(system32, folders.system + "\\x.dll");
    if (upperAscii(folders.system).ends_with("SYSTEM32")) {
        EXPECT_EQ(system, folders.system.substr(0, folders.system.size() - 2) + "\\x.dll");
        EXPECT_TRUE(isFolder(folders.windows + "\\system")) << "the 16-bit system folder";
    }
    EXPECT_EQ(ExpandPathPlaceholders("%AllUsersAppData%", 0, folders), ExpandPathPlaceholders("%AppData%", 0, folders));
}

// Under WOW64 the 32-bit half names "C:\Program Files (x86)" and the real system folder
// is reached through Sysnative; on 32-bit Windows there is one of each.
TEST(PlaceholderFoldersOfBothHalves, NameThe64BitProgramFolderAndTheRealSystemFolder) {
    PlaceholderFolders folders;
    ReadPlaceholderFolders(folders);
    if (isWindows10Prefix()) {
        EXPECT_EQ(folders.programFiles, "C:\\Program Files (x86)");
        EXPECT_EQ(folders.nativeProgramFiles, "C:\\Program Files");
        EXPECT_EQ(upperAscii(folders.nativeSystem), upperAscii(folders.windows + "\\Sysnative"));
    } else {
        EXPECT_EQ(folders.nativeProgramFiles, "");
        EXPECT_EQ(folders.nativeSystem, "");
    }
}

// Wine keeps its profiles under C:\users, so the folders the program looks for on
// Windows 2000 and XP are made here, and only what was made is removed again.
class ProfilesFolder : public testing::Test {
protected:
    void SetUp() override {
        createdRoot = CreateDirectoryA(root.c_str(), nullptr) != FALSE;
        ASSERT_TRUE(isFolder(root));
        ASSERT_TRUE(CreateDirectoryA(profile.c_str(), nullptr) || isFolder(profile));
        const HANDLE file = CreateFileA(plainFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
    }
    void TearDown() override {
        DeleteFileA(plainFile.c_str());
        RemoveDirectoryA(profile.c_str());
        if (createdRoot)
            RemoveDirectoryA(root.c_str()); // only succeeds when nobody else put anything there
    }

    const std::string root = "C:\\Documents and Settings";
    const std::string profile = root + "\\VarnholtFindingsProfile";
    const std::string plainFile = root + "\\varnholt-findings-not-a-profile.txt";
    bool createdRoot = false;
};

// The 32-bit prefixes play XP and 98, whose profiles keep the layout of those systems.
TEST_F(ProfilesFolder, ListsTheProfileFoldersOnXpAndTheLogonNameOn98) {
    if (isWindows10Prefix())
        GTEST_SKIP() << "the profiles of Vista and later: UsersProfileLayout";
    PlaceholderFolders folders;
    ReadUserProfiles(folders);
    EXPECT_EQ(folders.profileLayout, ProfileLayout::DocumentsAndSettings);
    const std::vector<std::string> profiles = folders.userProfiles;
    if (!IsWin2000OrXP()) {
        EXPECT_EQ(profiles, std::vector<std::string>{GetLoggedOnUserName(false)});
        return;
    }
    EXPECT_NE(std::find(profiles.begin(), profiles.end(), "VarnholtFindingsProfile"), profiles.end());
    for (const std::string& name : profiles) {
        EXPECT_NE(name, ".");
        EXPECT_NE(name, "..");
        EXPECT_NE(name, "varnholt-findings-not-a-profile.txt");
    }
    ReadPlaceholderFolders(folders);
    const auto at = std::find(profiles.begin(), profiles.end(), "VarnholtFindingsProfile") - profiles.begin();
    EXPECT_EQ(ExpandPathPlaceholders("%StartupDir%\\x.exe", static_cast<int>(at), folders),
              "C:\\Documents and Settings\\VarnholtFindingsProfile\\Start Menu\\Programs\\Startup\\x.exe");
}

// Vista and later keep the profiles where the shell and the system's list of profiles
// say: the current user's Start Menu is profile 0, the common one of all users the
// last, and the per-user placeholders name the folders that exist there.
TEST(UsersProfileLayout, NamesTheFoldersWhereTheShellKeepsThem) {
    if (!isWindows10Prefix())
        GTEST_SKIP() << "the 32-bit prefixes play XP and 98";
    PlaceholderFolders folders;
    ReadUserProfiles(folders);
    ReadPlaceholderFolders(folders);
    EXPECT_EQ(folders.profileLayout, ProfileLayout::Users);
    ASSERT_GE(folders.userProfiles.size(), 2u);
    const int allUsers = static_cast<int>(folders.userProfiles.size()) - 1;
    const std::pair<std::string, std::string> expansions[] = {
        {ExpandPathPlaceholders("%StartMenu%", 0, folders), shellFolder(CSIDL_PROGRAMS)},
        {ExpandPathPlaceholders("%StartupDir%", 0, folders), shellFolder(CSIDL_STARTUP)},
        {ExpandPathPlaceholders("%StartupDir%", allUsers, folders), shellFolder(CSIDL_COMMON_STARTUP)},
        {ExpandPathPlaceholders("%ProfileDir%", 0, folders), shellFolder(CSIDL_PROFILE)},
        {ExpandPathPlaceholders("%AllUsersProfileDir%", 0, folders), "C:\\ProgramData"},
    };
    for (const auto& [expanded, expected] : expansions) {
        EXPECT_EQ(upperAscii(expanded), upperAscii(expected));
        EXPECT_TRUE(isFolder(expanded)) << expanded;
    }
}

// An account's profile the system lists with its folder in the environment's terms
// ("%SystemDrive%\\Users\\<name>", as Windows writes it) is one more profile.
TEST(UsersProfileLayout, ListEveryAccountsProfile) {
    if (!isWindows10Prefix())
        GTEST_SKIP() << "the 32-bit prefixes play XP and 98";
    const std::string list = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";
    const std::string account = "S-1-5-21-7-7-7-" + std::to_string(GetCurrentProcessId());
    ASSERT_EQ(RegistryKey::create(HKEY_LOCAL_MACHINE, list + "\\" + account, KEY_SET_VALUE)
                  .writeText("ProfileImagePath", "%SystemDrive%\\users\\VarnholtOtherUser", REG_EXPAND_SZ),
              ERROR_SUCCESS);
    PlaceholderFolders folders;
    ReadUserProfiles(folders);
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, (list + "\\" + account).c_str());
    const std::string startMenu = "C:\\users\\VarnholtOtherUser\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu";
    const auto& profiles = folders.userProfiles;
    EXPECT_EQ(std::count(profiles.begin(), profiles.end(), startMenu), 1) << "listed once";
    EXPECT_NE(profiles.front(), startMenu) << "the current user comes first";
    EXPECT_NE(profiles.back(), startMenu) << "all users come last";
}

TEST(SubfolderNames, OfAMissingFolderAreNone) {
    EXPECT_TRUE(subfolderNames("C:\\varnholt-no-such-folder\\").empty());
}

} // namespace
