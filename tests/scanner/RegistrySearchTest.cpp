// The registry search at the end of a custom scan, on keys planted below the
// machine's classes (which HKEY_CLASSES_ROOT shows too).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "ScanTestWindow.h"
#include "ScanTraces.h"
#include "WindowWatch.h"
#include "signatures/SignatureKey.h"
#include "support/TempFolder.h"
#include "support/UiResponders.h"
#include "support/UiWindows.h"

namespace {

const std::string classId = scantest::uniqueClassId(1);
const std::string helperId = scantest::uniqueClassId(2);
const std::string topLevelName = scantest::uniqueName("VarnholtScanTest.DeepKey");

std::string lowerCased(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The names written in another case than the keys: the search compares them without
// regard to case.
std::string database() {
    return "[RegistryDeep]\r\n"
           "Scan.ClassId,info," + lowerCased(classId) + "\r\n"
           "Scan.Helper,info," + helperId + "\\\r\n"
           "Scan.TopLevel,info," + lowerCased(topLevelName) + "\r\n";
}

class RegistrySearchTest : public testing::Test {
protected:
    void scanEmptyFolder(bool deepSearch) {
        window.chkDeepScanReg.setChecked(deepSearch);
        messages = window.scanFolder(emptyFolder.path().string());
    }

    std::vector<std::string> findingsOf(const std::string& threat) const { return window.findingsOf(threat); }

    scantest::PlantedClassesKey classKey{"CLSID\\" + classId + "\\InprocServer32"};
    scantest::PlantedClassesKey topLevelKey{topLevelName};
    testsupport::TempFolder emptyFolder;
    ScanTestWindow window{database()};
    std::vector<std::string> messages;
};

TEST_F(RegistrySearchTest, LimitedSearchReportsAClassIdUnderBothClassesSubtrees) {
    const std::string helpers = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects\\";
    HKEY helper;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, (helpers + helperId).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &helper, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(helper);

    scanEmptyFolder(false);
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, (helpers + helperId).c_str());

    EXPECT_EQ(findingsOf("Scan.ClassId"),
              (std::vector<std::string>{"Registry key: HKEY_CLASSES_ROOT\\CLSID\\" + classId,
                                        "Registry key: HKEY_LOCAL_MACHINE\\SOFTWARE\\CLASSES\\CLSID\\" + classId}));
    EXPECT_EQ(findingsOf("Scan.Helper"),
              std::vector<std::string>{"Registry key: HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\WINDOWS\\"
                                       "CURRENTVERSION\\EXPLORER\\BROWSER HELPER OBJECTS\\" + helperId});
    // The limited search never looks at the top level of the classes.
    EXPECT_TRUE(findingsOf("Scan.TopLevel").empty());
    EXPECT_EQ(window.counter("lblRI"), 3);
    EXPECT_GT(window.counter("lblOS"), 3);
    EXPECT_TRUE(messages.empty());
}

TEST_F(RegistrySearchTest, DeepSearchReportsATopLevelClassesKeyAndAStopEndsItWithinOneKey) {
    // Where the planted key comes among the top-level keys of HKEY_CLASSES_ROOT: the
    // search tests all of them before it descends into the first.
    int position = 0;
    {
        char name[256];
        DWORD length = sizeof name;
        while (RegEnumKeyExA(HKEY_CLASSES_ROOT, static_cast<DWORD>(position), name, &length, nullptr, nullptr,
                             nullptr, nullptr) == ERROR_SUCCESS &&
               name != topLevelName) {
            ++position;
            length = sizeof name;
        }
    }
    // The user clicks Stop as soon as the finding appears in the results.
    scantest::WindowWatch stopOnFinding(
        window.reportTree(), [](UINT message, WPARAM, LPARAM) { return message == TVM_INSERTITEMA; },
        [this] { SendMessageA(window.control("btnStop"), BM_CLICK, 0, 0); });

    scanEmptyFolder(true);

    EXPECT_TRUE(stopOnFinding.fired());
    EXPECT_EQ(findingsOf("Scan.TopLevel"),
              std::vector<std::string>{"Registry key: HKEY_CLASSES_ROOT\\" + upperAscii(topLevelName)});
    // Not one key was tested after the planted one.
    EXPECT_EQ(window.counter("lblOS"), position + 1);
    EXPECT_TRUE(findingsOf("Scan.ClassId").empty());
    // The scan then ends normally: with findings, the button to the results.
    EXPECT_EQ(testsupport::windowText(window.control("lblCurrentFile")), "Scan Complete.");
    EXPECT_TRUE(testsupport::isVisible(window.control("btnStop3")));
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(window.driver->state.StopRequested);
    EXPECT_FALSE(window.driver->state.DeepSearchRunning);
}

} // namespace
