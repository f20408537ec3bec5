#include "findings/Placeholders.h"

#include <gtest/gtest.h>

namespace {

// Each call returns a new set that a test may alter freely. Ann is the logon name but isn't in
// userProfiles, where index 0 is Administrator and index 1 is All Users, so a result with Ann in
// it can't have come from that list.
PlaceholderFolders xpFolders() {
    PlaceholderFolders folders;
    folders.programFiles = "C:\\Program Files";
    folders.windows = "C:\\WINDOWS";
    // %SystemDir% is derived from this value by dropping its last two characters, which gives
    // C:\WINDOWS\system, while %System32Dir% gives it whole.
    folders.system = "C:\\WINDOWS\\system32";
    folders.rootDrive = "C:";
    folders.temp = "C:\\DOCUME~1\\Ann\\LOCALS~1\\Temp";
    folders.desktop = "C:\\Documents and Settings\\Ann\\Desktop";
    folders.appData = "C:\\Documents and Settings\\Ann\\Application Data";
    folders.favorites = "C:\\Documents and Settings\\Ann\\Favorites";
    folders.logonName = "Ann";
    folders.userProfiles = {"Administrator", "All Users"};
    return folders;
}

struct ExpansionCase {
    const char* path;
    int profile;
    const char* expected;
};

// The table's cases run as the suite EveryPlaceholder/Expansion. The plain tests below that also
// use the name Expansion form a suite of their own and don't use this class.
class Expansion : public testing::TestWithParam<ExpansionCase> {};

TEST_P(Expansion, GivesTheFolder) {
    const auto& [path, profile, expected] = GetParam();
    EXPECT_EQ(ExpandPathPlaceholders(path, profile, xpFolders()), expected);
}

// The profile index selects the folder for %StartupDir% and %StartMenu%; %ProfileDir% gives Ann
// even with index 1. Names match in either case and may occur more than once. Values go in without
// a separator, so two names side by side give C:\WINDOWSC:\DOCUME~1 and so on. Runs of backslashes
// come out as one. An unknown name, or one without its closing percent sign, stays as typed.
INSTANTIATE_TEST_SUITE_P(
    EveryPlaceholder, Expansion,
    testing::Values(
        ExpansionCase{"%ProgramFilesDir%\\Foo\\bar.exe", 0, "C:\\Program Files\\Foo\\bar.exe"},
        ExpansionCase{"%programfilesdir%\\Foo\\bar.exe", 0, "C:\\Program Files\\Foo\\bar.exe"},
        ExpansionCase{"%PROGRAMFILESDIR%\\Foo\\bar.exe", 0, "C:\\Program Files\\Foo\\bar.exe"},
        ExpansionCase{"%CommonFilesDir%\\x", 0, "C:\\Program Files\\Common Files\\x"},
        ExpansionCase{"%RootDrive%\\x.exe", 0, "C:\\x.exe"},
        ExpansionCase{"%StartupDir%\\x.exe", 0,
                      "C:\\Documents and Settings\\Administrator\\Start Menu\\Programs\\Startup\\x.exe"},
        ExpansionCase{"%StartupDir%\\x.exe", 1,
                      "C:\\Documents and Settings\\All Users\\Start Menu\\Programs\\Startup\\x.exe"},
        ExpansionCase{"%startmenu%\\Bad", 1, "C:\\Documents and Settings\\All Users\\Start Menu\\Programs\\Bad"},
        ExpansionCase{"%ProfileDir%\\x", 1, "C:\\Documents and Settings\\Ann\\x"},
        ExpansionCase{"%AllUsersProfileDir%\\x", 0, "C:\\Documents and Settings\\All Users\\x"},
        ExpansionCase{"%WindowsDir%\\x.dll", 0, "C:\\WINDOWS\\x.dll"},
        ExpansionCase{"%SystemDir%\\x.dll", 0, "C:\\WINDOWS\\system\\x.dll"},
        ExpansionCase{"%System32Dir%\\x.dll", 0, "C:\\WINDOWS\\system32\\x.dll"},
        ExpansionCase{"%TempDir%\\x", 0, "C:\\DOCUME~1\\Ann\\LOCALS~1\\Temp\\x"},
        ExpansionCase{"%Desktop%\\x", 0, "C:\\Documents and Settings\\Ann\\Desktop\\x"},
        ExpansionCase{"%AppData%\\x", 0, "C:\\Documents and Settings\\Ann\\Application Data\\x"},
        ExpansionCase{"%AllUsersAppData%\\x", 0, "C:\\Documents and Settings\\Ann\\Application Data\\x"},
        ExpansionCase{"%Favorites%\\x.url", 0, "C:\\Documents and Settings\\Ann\\Favorites\\x.url"},
        ExpansionCase{"%WindowsDir%%TempDir%", 0, "C:\\WINDOWSC:\\DOCUME~1\\Ann\\LOCALS~1\\Temp"},
        ExpansionCase{"%SystemDir%\\a;%SystemDir%\\b", 0, "C:\\WINDOWS\\system\\a;C:\\WINDOWS\\system\\b"},
        ExpansionCase{"C:\\\\Some\\\\\\Path\\", 0, "C:\\Some\\Path\\"},
        ExpansionCase{"C:\\Plain\\path.exe", 0, "C:\\Plain\\path.exe"},
        ExpansionCase{"%Unknown%\\x", 0, "%Unknown%\\x"},
        ExpansionCase{"100%\\%WindowsDir", 0, "100%\\%WindowsDir"}));

// Vista and later: the profiles of "C:\\Users", each Start Menu under the roaming
// application data, the current user (index 0), another user and all users.
PlaceholderFolders usersFolders() {
    PlaceholderFolders folders = xpFolders();
    folders.profileLayout = ProfileLayout::Users;
    folders.appData = "C:\\Users\\Ann\\AppData\\Roaming";
    folders.profile = "C:\\Users\\Ann";
    folders.allUsersProfile = "C:\\ProgramData";
    folders.userProfiles = {"C:\\Users\\Ann\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu",
                            "D:\\Users\\Bob\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu",
                            "C:\\ProgramData\\Microsoft\\Windows\\Start Menu"};
    return folders;
}

class UsersLayoutExpansion : public testing::TestWithParam<ExpansionCase> {};

TEST_P(UsersLayoutExpansion, GivesTheFolderWhereVistaKeepsIt) {
    const auto& [path, profile, expected] = GetParam();
    EXPECT_EQ(ExpandPathPlaceholders(path, profile, usersFolders()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    PerUserPlaceholders, UsersLayoutExpansion,
    testing::Values(
        ExpansionCase{"%StartupDir%\\x.exe", 0,
                      "C:\\Users\\Ann\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Startup\\x.exe"},
        ExpansionCase{"%startupdir%\\x.exe", 1,
                      "D:\\Users\\Bob\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Startup\\x.exe"},
        ExpansionCase{"%StartupDir%\\x.exe", 2,
                      "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Startup\\x.exe"},
        ExpansionCase{"%StartMenu%\\Bad", 2, "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Bad"},
        // A profile the list does not hold is the current user's own.
        ExpansionCase{"%StartMenu%\\Bad", 7,
                      "C:\\Users\\Ann\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Bad"},
        ExpansionCase{"%ProfileDir%\\x", 1, "C:\\Users\\Ann\\x"},
        ExpansionCase{"%AllUsersProfileDir%\\x", 0, "C:\\ProgramData\\x"},
        ExpansionCase{"%AppData%\\x", 0, "C:\\Users\\Ann\\AppData\\Roaming\\x"},
        ExpansionCase{"%ProgramFilesDir%\\x", 0, "C:\\Program Files\\x"},
        ExpansionCase{"%WindowsDir%\\x", 0, "C:\\WINDOWS\\x"}));

TEST(UsersLayoutExpansion, WithoutProfilesUsesTheCurrentUsersStartMenu) {
    PlaceholderFolders folders = usersFolders();
    folders.userProfiles.clear();
    EXPECT_EQ(ExpandPathPlaceholders("%StartupDir%\\x.exe", 0, folders),
              "C:\\Users\\Ann\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Startup\\x.exe");
}

// The same folder values in the layout of 2000 and XP keep the folders of that layout:
// the profile folders and the all-users folder the system named go unused there.
TEST(UsersLayoutExpansion, IsOnlyTheUsersLayouts) {
    PlaceholderFolders folders = xpFolders();
    folders.profile = "C:\\Users\\Ann";
    folders.allUsersProfile = "C:\\ProgramData";
    EXPECT_EQ(ExpandPathPlaceholders("%ProfileDir%|%AllUsersProfileDir%|%StartMenu%", 0, folders),
              "C:\\Documents and Settings\\Ann|C:\\Documents and Settings\\All Users|"
              "C:\\Documents and Settings\\Administrator\\Start Menu\\Programs");
}

// Putting in the empty value leaves two backslashes side by side, so runs of them have to be
// reduced after the values are in, not before.
TEST(Expansion, AnEmptyValueLeavesNoDoubledBackslash) {
    PlaceholderFolders folders = xpFolders();
    folders.favorites.clear();
    EXPECT_EQ(ExpandPathPlaceholders("C:\\x\\%Favorites%\\y.url", 0, folders), "C:\\x\\y.url");
}

// Each placeholder has one turn in a fixed order, and its value goes in as text that later turns
// still see. The order is therefore part of the result: moving a row can change what a folder
// value with percent names in it expands to. One turn each also means that values naming each
// other can't loop.
TEST(Expansion, AValueHoldingAPlaceholderIsExpandedOnlyByLaterRows) {
    PlaceholderFolders folders = xpFolders();
    folders.programFiles = "D:\\%RootDrive%\\%WindowsDir%";
    // Row 1 inserts both names; the rows of %RootDrive% and %WindowsDir% come later.
    EXPECT_EQ(ExpandPathPlaceholders("%ProgramFilesDir%", 0, folders), "D:\\C:\\C:\\WINDOWS");
    // The row of %ProgramFilesDir% has passed when %WindowsDir% inserts it.
    folders.windows = "%ProgramFilesDir%";
    EXPECT_EQ(ExpandPathPlaceholders("%WindowsDir%", 0, folders), "%ProgramFilesDir%");
}

// An index past the end of userProfiles falls back to logonName. That is index 0 with an empty
// list here, and index 5 with the list of two below.
TEST(Expansion, AMissingProfileStandsForTheLogonNamesProfile) {
    PlaceholderFolders folders = xpFolders();
    folders.userProfiles.clear();
    EXPECT_EQ(ExpandPathPlaceholders("%StartupDir%\\x.exe", 0, folders),
              "C:\\Documents and Settings\\Ann\\Start Menu\\Programs\\Startup\\x.exe");
    EXPECT_EQ(ExpandPathPlaceholders("%StartMenu%", 5, xpFolders()),
              "C:\\Documents and Settings\\Ann\\Start Menu\\Programs");
    // With no name left at all, the profile level drops out of the path and a single backslash
    // stays where it stood.
    folders.logonName.clear();
    EXPECT_EQ(ExpandPathPlaceholders("%StartMenu%\\x", 0, folders),
              "C:\\Documents and Settings\\Start Menu\\Programs\\x");
    EXPECT_EQ(ExpandPathPlaceholders("%WindowsDir%\\x", 0, folders), "C:\\WINDOWS\\x");
}

// The profile folders behind %StartupDir% take their drive from programFiles, so D:\Program Files
// moves them to D:. %ProfileDir% doesn't follow and stays on C: here.
TEST(Expansion, ProfilesFollowTheProgramFilesDrive) {
    PlaceholderFolders folders = xpFolders();
    folders.programFiles = "D:\\Program Files";
    EXPECT_EQ(ExpandPathPlaceholders("%StartupDir%", 0, folders),
              "D:\\Documents and Settings\\Administrator\\Start Menu\\Programs\\Startup");
    EXPECT_EQ(ExpandPathPlaceholders("%ProfileDir%", 0, folders), "C:\\Documents and Settings\\Ann");
}

// "C" is too short to lose two characters. The value becomes empty text, and the rest of the path
// still follows it.
TEST(Expansion, AShortSystemFolderGivesAnEmptySystemDir) {
    PlaceholderFolders folders;
    folders.system = "C";
    EXPECT_EQ(ExpandPathPlaceholders("%SystemDir%\\x", 0, folders), "\\x");
}

// Under WOW64 the system folder a 32-bit program sees is SysWOW64's (by the same name,
// system32); the real one holds other files of the same names: a path in it is looked
// for there too, through Sysnative. Nothing else has a second place, and
// on 32-bit Windows (no native system folder) nothing changes.
TEST(Expansion, ASystem32PathIsLookedForInTheRealSystemFolderToo) {
    PlaceholderFolders folders = xpFolders();
    EXPECT_EQ(ExpandPathInEachHalf("%System32Dir%\\x.dll", 0, folders),
              std::vector<std::string>{"C:\\WINDOWS\\system32\\x.dll"});
    folders.nativeSystem = "C:\\WINDOWS\\Sysnative";
    EXPECT_EQ(ExpandPathInEachHalf("%system32dir%\\drivers\\x.sys", 0, folders),
              (std::vector<std::string>{"C:\\WINDOWS\\system32\\drivers\\x.sys",
                                        "C:\\WINDOWS\\Sysnative\\drivers\\x.sys"}));
    EXPECT_EQ(ExpandPathInEachHalf("%SystemDir%\\x.drv", 0, folders),
              std::vector<std::string>{"C:\\WINDOWS\\system\\x.drv"})
        << "the 16-bit system folder is not redirected";
    EXPECT_EQ(ExpandPathInEachHalf("%WindowsDir%\\x.exe", 0, folders),
              std::vector<std::string>{"C:\\WINDOWS\\x.exe"});
}

// Both program folders of 64-bit Windows are known places.
TEST(Expansion, AProgramFilesPathIsLookedForInTheNativeProgramFolderToo) {
    PlaceholderFolders folders = xpFolders();
    EXPECT_EQ(ExpandPathInEachHalf("%ProgramFilesDir%\\Bad\\x.exe", 0, folders),
              std::vector<std::string>{"C:\\Program Files\\Bad\\x.exe"});
    folders.programFiles = "C:\\Program Files (x86)";
    folders.nativeProgramFiles = "C:\\Program Files";
    EXPECT_EQ(ExpandPathInEachHalf("%ProgramFilesDir%\\Bad\\x.exe", 0, folders),
              (std::vector<std::string>{"C:\\Program Files (x86)\\Bad\\x.exe", "C:\\Program Files\\Bad\\x.exe"}));
    EXPECT_EQ(ExpandPathInEachHalf("%CommonFilesDir%\\Bad", 0, folders),
              (std::vector<std::string>{"C:\\Program Files (x86)\\Common Files\\Bad",
                                        "C:\\Program Files\\Common Files\\Bad"}));
    EXPECT_EQ(ExpandPathInEachHalf("%TempDir%\\x.exe", 0, folders).size(), 1u);
}

// The two names that count are those whose folder depends on the profile index. The percent signs
// belong to the match, so neither a bare StartupDir nor a folder called Start Menu counts.
TEST(PerProfilePaths, AreRecognisedWithoutRegardToCase) {
    EXPECT_TRUE(needsEveryProfile("%StartupDir%\\x.exe"));
    EXPECT_TRUE(needsEveryProfile("%STARTMENU%\\Bad"));
    EXPECT_FALSE(needsEveryProfile("%ProfileDir%\\Start Menu\\x"));
    EXPECT_FALSE(needsEveryProfile("StartupDir\\x"));
}

} // namespace
