// A quick scan of database lines in the profile folders of Vista and later, which the
// 64-bit prefix (Windows 10 mode) lays out as "C:\users\<name>\AppData" and
// "C:\ProgramData"; and the cookies of Internet Explorer's Protected Mode, kept in a
// "Low" folder inside each cookie folder.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <algorithm>

#include "ScanTestWindow.h"
#include "ScanTraces.h"
#include "components/AsciiCase.h"
#include "findings/PlaceholderFoldersWin32.h"
#include "support/UiResponders.h"
#include "support/UiWindows.h"

namespace {

std::string shellFolder(int csidl) {
    char folder[MAX_PATH] = {};
    return SHGetSpecialFolderPathA(nullptr, folder, csidl, TRUE) ? std::string(folder) : std::string();
}

bool hasUsersLayout() {
    PlaceholderFolders folders;
    ReadUserProfiles(folders);
    return folders.profileLayout == ProfileLayout::Users;
}

std::vector<std::string> sorted(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

// The shell may spell a folder otherwise than the expansion ("StartUp", "Startup"):
// one folder to the file system.
std::vector<std::string> sortedUpperCase(std::vector<std::string> texts) {
    for (std::string& text : texts)
        text = upperAscii(text);
    return sorted(std::move(texts));
}

} // namespace

// Lines of %StartupDir% (repeated for every profile), %ProfileDir% and
// %AllUsersProfileDir% find the files planted in the current user's real Startup
// folder, profile folder and in the all-users profile, each once.
TEST(ProfileFoldersScanTest, FilesInTheProfilesOfVistaAndLaterAreFound) {
    if (!hasUsersLayout())
        GTEST_SKIP() << "the profiles of 2000 and XP: QuickScanTest";
    const std::string name = scantest::uniqueName("varnholt-profiles");
    scantest::PlantedPaths planted;
    const std::string startup = planted.file(shellFolder(CSIDL_STARTUP) + "\\" + name + ".exe", "x");
    const std::string commonStartup = planted.file(shellFolder(CSIDL_COMMON_STARTUP) + "\\" + name + ".exe", "x");
    const std::string profile = planted.file(shellFolder(CSIDL_PROFILE) + "\\" + name + "\\planted.dll", "x");
    const std::string allUsers = planted.file("C:\\ProgramData\\" + name + "\\planted.dll", "x");

    ScanTestWindow window("[Files]\r\n"
                          "Profiles.Startup,info,%StartupDir%\\" + name + ".exe,\r\n"
                          "Profiles.Own,info,%ProfileDir%\\" + name + "\\planted.dll,\r\n"
                          "Profiles.AllUsers,info,%AllUsersProfileDir%\\" + name + "\\planted.dll,\r\n");
    testsupport::MessageBoxAnswers boxes;
    testsupport::click(window.control("btnNext"));
    EXPECT_EQ(sortedUpperCase(window.findingsOf("Profiles.Startup")),
              sortedUpperCase({"File: " + startup, "File: " + commonStartup}));
    EXPECT_EQ(window.findingsOf("Profiles.Own"), std::vector<std::string>{"File: " + profile});
    EXPECT_EQ(window.findingsOf("Profiles.AllUsers"), std::vector<std::string>{"File: " + allUsers});
}

// A cookie of Protected Mode lies in "Low" below the cookie folder of its version; each
// is found once, even where the shell's cookie folder is one of those folders.
TEST(ProfileFoldersScanTest, CookiesOfTheLowFoldersAreFoundOnce) {
    const std::string name = scantest::uniqueName("varnholt-low");
    scantest::PlantedPaths planted;
    const std::string cookies[] = {
        planted.file(shellFolder(CSIDL_APPDATA) + "\\Microsoft\\Windows\\Cookies\\Low\\root@" + name + "[1].txt", "x"),
        planted.file(shellFolder(CSIDL_LOCAL_APPDATA) + "\\Microsoft\\Windows\\INetCookies\\Low\\root@" + name +
                         "[1].txt",
                     "x"),
    };

    ScanTestWindow window("[CookieNames]\r\nLow.Cookie,info,@" + name + ".txt\r\n");
    testsupport::MessageBoxAnswers boxes;
    testsupport::click(window.control("btnNext"));
    EXPECT_EQ(sorted(window.findingsOf("Low.Cookie")), sorted({"Cookie: " + cookies[0], "Cookie: " + cookies[1]}));
}
