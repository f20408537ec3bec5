#include "components/CommandLine.h"
#include "app/startup/VersionFile.h"
#include "settings/IniFile.h"
#include "settings/RunEntry.h"
#include "settings/UpdateServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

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

namespace {

TEST(CommandLine, ArgumentsFollowTheSystemsQuotingRules) {
    const CommandLine line = CommandLine::parse("\"C:\\Program Files\\Varnholt\\Varnholt.exe\" /s \"a b\"c  d");
    EXPECT_EQ(line.arguments, (std::vector<std::string>{"/s", "a bc", "d"}));
    EXPECT_TRUE(CommandLine::parse("Varnholt.exe").arguments.empty());
    EXPECT_TRUE(CommandLine::parse("").arguments.empty());
}

TEST(CommandLine, SwitchesOfTheMainWindow) {
    struct Case {
        const char* whole;
        bool fullScan;
        bool bootScan;
        bool minimise;
        bool minimiseTaskbar;
    };
    const Case cases[] = {
        {"Varnholt.exe", false, false, false, false},
        {"Varnholt.exe /s", false, false, true, false},
        {"Varnholt.exe /FULL", true, false, false, false},
        {"Varnholt.exe /Full", true, false, false, false},
        {"Varnholt.exe /fullscan", true, false, true, false},     // not exactly "/full"
        {"Varnholt.exe /scanboot", false, true, true, false},     // one argument: minimised too
        {"Varnholt.exe /s /full", true, false, false, true},
        {"Varnholt.exe -x /s", false, false, false, false},       // "/S" only counts first
        {"\"C:\\A /full\\Varnholt.exe\"", true, false, false, false}, // the whole line counts
    };
    for (const Case& c : cases) {
        const CommandLine line = CommandLine::parse(c.whole);
        EXPECT_EQ(line.requestsFullScan(), c.fullScan) << c.whole;
        EXPECT_EQ(line.completesBootScan(), c.bootScan) << c.whole;
        EXPECT_EQ(line.minimisesApplication(), c.minimise) << c.whole;
        EXPECT_EQ(line.minimisesTaskbarWindow(), c.minimiseTaskbar) << c.whole;
    }
}

} // namespace
