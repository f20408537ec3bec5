// A quick scan of traces planted in the test prefix, seen from the window: the
// findings, every counter, and what a quick scan leaves alone.
#include <gtest/gtest.h>

#include "ScanTestWindow.h"
#include "ScanTraces.h"
#include "signatures/FileChecksum.h"
#include "support/ChildProcess.h"
#include "support/RegistryTestKey.h"
#include "support/UiResponders.h"
#include "support/UiWindows.h"
#include "system/FileSystemState.h"

namespace {

const std::string locatedContent = "located spyware file";
const std::string noWalkContent = "a file only a walk would find";
constexpr const char* cookieContentId = "varnholt-scan-tracking-marker";

class QuickScanTest : public testing::Test {
protected:
    QuickScanTest()
        : cookies(scantest::cookieFolder()),
          locationName(scantest::uniqueName("VarnholtScanLocation")),
          location(scantest::tempFolder() + "\\" + locationName),
          documents(sysops::windowsFolder().substr(0, 2) + "\\Documents and Settings") {
        planted.file(namedCookie, "name only");
        planted.file(contentCookie, std::string("x\nid\n") + cookieContentId + "\n*\n");
        planted.file(cookies + "\\root@" + scantest::uniqueName("varnholt-scan-harmless") + "[1].txt", "nothing to see");
        for (const std::string& profile : profiles)
            planted.folder(documents + "\\" + profile + "\\Start Menu\\Programs\\Varnholt Scan Folder");
        planted.file(location + "\\located.exe", locatedContent);
        planted.file(sysops::windowsFolder() + "\\" + noWalkName, noWalkContent);
        key.setString("PlainValue", "anything", "Values");
        key.setString("DataValue", "expected data", "Values");
        key.setString("WrongData", "other data", "Values");
        key.setDword("DwordValue", 1, "Values");
        key.setString("Present", "", "Tool");
    }

    std::string database() const {
        const std::string values = key.path() + "\\Values\\";
        return "[Processes]\r\n"
               "Scan.Process,info," + processName() + "," + FileChecksum(child.executable()) + "\r\n"
               "[CookieNames]\r\n"
               "Scan.Cookie.Name,info,@" + namedName + ".txt\r\n"
               "[CookieStrings]\r\n"
               "Scan.Cookie.Content,info," + std::string(cookieContentId) + "\r\n"
               "[Folders]\r\n"
               "Scan.Folder,info,%StartMenu%\\Varnholt Scan Folder\r\n"
               "Scan.Folder,info,%ProgramFilesDir%\\Varnholt Scan Absent Folder\r\n"
               "[Files]\r\n"
               "Scan.Location,info,%TempDir%\\" + locationName + "\\located.exe," + scantest::md5Of(locatedContent) + "\r\n"
               "Scan.Location,info,%TempDir%\\" + locationName + "\\absent.exe,\r\n"
               "Scan.NoWalk,info," + noWalkName + "," + scantest::md5Of(noWalkContent) + "\r\n"
               "[Registry]\r\n"
               "Scan.Key,info," + key.path() + "\\Tool\r\n"
               "Scan.Key,info," + key.path() + "\\Absent\r\n"
               "[RegistryValues]\r\n"
               "Scan.Value,info," + values + "PlainValue\r\n"
               "Scan.Value,info," + values + "DataValue,expected data\r\n"
               "Scan.Value,info," + values + "WrongData,expected data\r\n"
               "Scan.Value,info," + values + "DwordValue,1\r\n"
               "Scan.Value,info," + values + "AbsentValue\r\n"
               "[RegistryDeep]\r\n"
               "Scan.Deep,info,Tool\r\n";
    }

    // The entries of the cookie folder that the cookie phase looks at.
    int cookieCount() const {
        int count = 0;
        WIN32_FIND_DATAA entry;
        const HANDLE search = FindFirstFileA((cookies + "\\*@*.txt").c_str(), &entry);
        if (search == INVALID_HANDLE_VALUE)
            return 0;
        do
            ++count;
        while (FindNextFileA(search, &entry));
        FindClose(search);
        return count;
    }

    std::string processName() const { return child.executable().substr(child.executable().rfind('\\') + 1); }

    testsupport::ChildProcess child{{"sleep"}};
    std::string cookies;
    std::string namedName = scantest::uniqueName("varnholt-scan-named");
    std::string namedCookie = cookies + "\\root@" + namedName + "[1].txt";
    std::string contentCookie = cookies + "\\root@" + scantest::uniqueName("varnholt-scan-content") + "[2].txt";
    std::vector<std::string> profiles{scantest::uniqueName("VarnholtScanA"), scantest::uniqueName("VarnholtScanB")};
    std::string noWalkName = scantest::uniqueName("varnholt-scan-nowalk") + ".bin";
    std::string locationName;
    std::string location;
    std::string documents;
    scantest::PlantedPaths planted;
    testsupport::RegistryTestKey key{"scan"};
};

TEST_F(QuickScanTest, FindsEveryKindOfPlantedTraceAndCountsIt) {
    ScanTestWindow window(database());
    window.folders.userProfiles = profiles;
    testsupport::MessageBoxAnswers boxes;
    testsupport::click(window.control("btnNext"));

    EXPECT_EQ(window.findingsOf("Scan.Process"),
              std::vector<std::string>{"Process in memory [PID " + std::to_string(child.id()) + "]: " +
                                       child.executable()});
    EXPECT_EQ(window.findingsOf("Scan.Cookie.Name"),
              std::vector<std::string>{"Cookie: " + namedCookie});
    EXPECT_EQ(window.findingsOf("Scan.Cookie.Content"),
              std::vector<std::string>{"Cookie: " + contentCookie});
    EXPECT_EQ(window.findingsOf("Scan.Folder"),
              (std::vector<std::string>{
                  "Folder: " + documents + "\\" + profiles[0] + "\\Start Menu\\Programs\\Varnholt Scan Folder",
                  "Folder: " + documents + "\\" + profiles[1] + "\\Start Menu\\Programs\\Varnholt Scan Folder"}));
    EXPECT_EQ(window.findingsOf("Scan.Location"), std::vector<std::string>{"File: " + location + "\\located.exe"});
    EXPECT_EQ(window.findingsOf("Scan.Key"), std::vector<std::string>{"Registry key: " + key.path() + "\\Tool"});
    // Without expected data any value counts; with it only a string of exactly that
    // data, never a DWORD.
    const std::string location = "; Location: \"" + key.path() + "\\Values\"";
    EXPECT_EQ(window.findingsOf("Scan.Value"),
              (std::vector<std::string>{"Registry value: \"PlainValue\"" + location,
                                        "Registry value: \"DataValue\"" + location}));
    // A quick scan neither walks files nor searches the registry.
    EXPECT_TRUE(window.findingsOf("Scan.NoWalk").empty());
    EXPECT_TRUE(window.findingsOf("Scan.Deep").empty());

    const int processes = window.counter("lblRP") - 2;
    EXPECT_GE(processes, 1);
    // Processes, the cookies (the three planted among them), three expanded folders,
    // two file locations, two key and five value signatures.
    EXPECT_EQ(window.counter("lblOS"), processes + cookieCount() + 3 + 2 + 2 + 5);
    EXPECT_EQ(window.counter("lblOR"), 9);
    EXPECT_EQ(window.counter("lblNO"), 9);
    EXPECT_EQ(window.counter("lblOI"), 0);
    EXPECT_EQ(window.counter("lblPI"), 1);
    EXPECT_EQ(window.counter("lblFI"), 3);
    EXPECT_EQ(window.counter("lblFolI"), 2);
    EXPECT_EQ(window.counter("lblRI"), 3);
    EXPECT_EQ(testsupport::windowText(window.control("lblCurrentFile")), "Scan Complete.");
    EXPECT_EQ(testsupport::windowText(window.control("edtScanFolder")), sysops::windowsFolder());

    // Something was found: no message, and the button that leads to the results.
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_TRUE(testsupport::isVisible(window.control("btnStop3")));
    EXPECT_FALSE(testsupport::isVisible(window.control("btnStop2")));
    EXPECT_FALSE(testsupport::isVisible(window.control("btnStop")));
    EXPECT_EQ(window.statistics.TotalScans, 1);
    EXPECT_FALSE(window.navigationEnabled);
    EXPECT_EQ(window.blockAllProcesses, (std::vector<bool>{true, false}));
    EXPECT_EQ(window.trayHint, "Varnholt");

    testsupport::click(window.control("btnStop3"));
    EXPECT_EQ(window.pagesShown, (std::vector<int>{6, 7}));
    EXPECT_TRUE(window.navigationEnabled);
    EXPECT_TRUE(testsupport::isVisible(window.control("btnStop")));
}

} // namespace
