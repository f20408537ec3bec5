#include "findings/PlaceholderFoldersWin32.h"

#include "components/AsciiCase.h"
#include "system/SystemQueries.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>

namespace {

bool isFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool endsWithBackslash(const std::string& path) { return !path.empty() && path.back() == '\\'; }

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
    const char* arch = std::getenv("VARNHOLT_WINE_ARCH");
    if (arch && std::string(arch) == "win64") {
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

TEST_F(ProfilesFolder, ListsTheProfileFoldersOnXpAndTheLogonNameElsewhere) {
    const std::vector<std::string> profiles = ReadUserProfiles();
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
    PlaceholderFolders folders;
    ReadPlaceholderFolders(folders);
    folders.userProfiles = profiles;
    const auto at = std::find(profiles.begin(), profiles.end(), "VarnholtFindingsProfile") - profiles.begin();
    EXPECT_EQ(ExpandPathPlaceholders("%StartupDir%\\x.exe", static_cast<int>(at), folders),
              "C:\\Documents and Settings\\VarnholtFindingsProfile\\Start Menu\\Programs\\Startup\\x.exe");
}

TEST(SubfolderNames, OfAMissingFolderAreNone) {
    EXPECT_TRUE(subfolderNames("C:\\varnholt-no-such-folder\\").empty());
}

} // namespace
