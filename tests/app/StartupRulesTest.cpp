#include "app/settings/IniFile.h"
#include "app/settings/RunEntry.h"
#include "app/settings/UpdateServer.h"
#include "app/startup/OsVersion.h"
#include "app/startup/VersionFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(OsVersionCode, ClassifiesEveryKnownRelease) {
    using enum PlatformFamily;
    struct Case {
        OsVersionFacts facts;
        int code;
    };
    const Case cases[] = {
        {{Windows9x, 4, 0, ""}, 0},       {{Windows9x, 4, 0, " C"}, 0},
        {{Windows9x, 4, 10, ""}, 1},      {{Windows9x, 4, 10, " B"}, 1},
        {{Windows9x, 4, 10, "A"}, 1},     {{Windows9x, 4, 10, " A "}, 2},
        {{Windows9x, 4, 90, " "}, 3},     {{Windows9x, 4, 3, ""}, -1},
        {{Windows9x, 5, 0, ""}, -1},      {{WindowsNT, 3, 51, ""}, 4},
        {{WindowsNT, 4, 0, "Service Pack 6"}, 4},
        {{WindowsNT, 5, 0, ""}, 5},       {{WindowsNT, 5, 1, "Service Pack 3"}, 6},
        {{WindowsNT, 5, 2, ""}, -1},      {{WindowsNT, 6, 0, ""}, -1},
        {{Other, 5, 1, ""}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OsVersionCode(c.facts), c.code) << c.facts.major << "." << c.facts.minor << " '"
                                                 << c.facts.servicePack << "'";
}

TEST(VersionFile, OnlyAWholeDecimalFirstLineCounts) {
    struct Case {
        const char* text;
        int version;
    };
    const Case cases[] = {
        {"402\r\n", 402}, {"403", 403},     {" 402 \r\nxyz", 402}, {"4.03\r\n", 0}, {"", 0},
        {"\r\n403", 0},   {"402abc", 0},    {"abc", 0},            {"-5", -5},     {"402\n999", 402},
    };
    for (const Case& c : cases)
        EXPECT_EQ(versionNumberOf(c.text), c.version) << c.text;
}

TEST(RunEntry, APathWithASpaceIsQuoted) {
    EXPECT_EQ(runEntryData("C:\\Program Files\\Varnholt\\Varnholt.exe"),
              "\"C:\\Program Files\\Varnholt\\Varnholt.exe\" /s");
    EXPECT_EQ(runEntryData("C:\\Varnholt\\Varnholt.exe"), "C:\\Varnholt\\Varnholt.exe /s");
}

TEST(UpdateServer, TheAddressComesFromTheSettingsFile) {
    testsupport::TempFolder folder;
    {
        IniFile file((folder.path() / "none.ini").string());
        EXPECT_EQ(updateServerAddress(file), defaultUpdateServer);
    }
    IniFile file(folder.write("a.ini", "[Update]\r\nServer=http://127.0.0.1:8080/\r\n"));
    EXPECT_EQ(updateServerUrl(updateServerAddress(file), "/version.txt"), "http://127.0.0.1:8080/version.txt");
}

} // namespace
