// A quick scan of database lines for keys and values planted in one half of the
// machine's registry each. In the 32-bit prefixes there is one half and the findings
// read as they always did; in the 64-bit prefix (scan_tests-win64) the 64-bit half's
// findings carry the mark after their path.
#include <gtest/gtest.h>

#include "ScanTestWindow.h"
#include "ScanTraces.h"
#include "components/RegistryKey.h"
#include "components/Wow64.h"
#include "system/FileSystemState.h"
#include "system/RegistryOperations.h"
#include "support/TempFolder.h"
#include "support/UiResponders.h"
#include "support/UiWindows.h"

namespace {

using testsupport::TreeRow;

// HKLM\Software\VarnholtTests\<unique>\<half> with one value, in the half named; the
// key goes from every half at the end.
class PlantedMachineKeys {
public:
    PlantedMachineKeys() {
        for (const auto& [half, view] : halves)
            EXPECT_EQ(RegistryKey::create(HKEY_LOCAL_MACHINE, subkey + "\\" + half, KEY_SET_VALUE, view)
                          .writeText("Planted", "C:\\planted.exe"),
                      ERROR_SUCCESS);
    }
    ~PlantedMachineKeys() {
        for (const RegistryView view : {RegistryView::Native, RegistryView::Bits64})
            DeleteRegistryTree(HKEY_LOCAL_MACHINE, "Software\\VarnholtTests", name, view);
    }

    const std::string name = scantest::uniqueName("ScanHalves");
    const std::string subkey = "Software\\VarnholtTests\\" + name;
    const std::string path = "HKEY_LOCAL_MACHINE\\" + subkey;
    const std::vector<std::pair<std::string, RegistryView>> halves{{"Native", RegistryView::Native},
                                                                  {"Other", RegistryView::Bits64}};
};

std::vector<std::string> findingsOf(const std::vector<TreeRow>& rows, const std::string& threat) {
    std::vector<std::string> texts;
    bool inThreat = false;
    for (const TreeRow& row : rows) {
        if (row.level == 0)
            inThreat = row.text == threat;
        else if (inThreat)
            texts.push_back(row.text);
    }
    return texts;
}

} // namespace

TEST(RegistryHalvesScanTest, KeysAndValuesOfThe64BitHalfAreFoundWithTheMark) {
    const PlantedMachineKeys planted;
    const std::string database = "[Registry]\r\n"
                                 "Halves.Key,info," + planted.path + "\\Native\r\n"
                                 "Halves.Key,info," + planted.path + "\\Other\r\n"
                                 "[RegistryValues]\r\n"
                                 "Halves.Value,info," + planted.path + "\\Native\\Planted\r\n"
                                 "Halves.Value,info," + planted.path + "\\Other\\Planted,C:\\planted.exe\r\n";
    ScanTestWindow window(database);
    testsupport::MessageBoxAnswers boxes;
    testsupport::click(window.control("btnNext"));

    const auto rows = testsupport::treeRows(window.reportTree());
    const std::string mark = runsUnderWow64() ? " (64-bit)" : "";
    EXPECT_EQ(findingsOf(rows, "Halves.Key"),
              (std::vector<std::string>{"Registry key: " + planted.path + "\\Native",
                                        "Registry key: " + planted.path + "\\Other" + mark}));
    EXPECT_EQ(findingsOf(rows, "Halves.Value"),
              (std::vector<std::string>{
                  "Registry value: \"Planted\"; Location: \"" + planted.path + "\\Native\"",
                  "Registry value: \"Planted\"; Location: \"" + planted.path + "\\Other\"" + mark}));
}

// A database file of %System32Dir% planted only in the real system folder: under WOW64
// the scan finds it through Sysnative (the folder the 32-bit program sees is
// SysWOW64's); on 32-bit Windows it is the one system folder's file.
TEST(RegistryHalvesScanTest, AFileOfTheRealSystemFolderIsFoundThroughSysnative) {
    char system[MAX_PATH] = {};
    const std::string systemFolder(system, GetSystemDirectoryA(system, MAX_PATH));
    const std::string name = scantest::uniqueName("varnholt-halves") + ".dll";
    const std::string planted = systemFolder + "\\" + name;
    {
        const FileSystemRedirectionOff realSystemFolder;
        HANDLE file = CreateFileA(planted.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
    }
    const std::string windows = sysops::windowsFolder();
    const std::string found = runsUnderWow64() ? windows + "\\Sysnative\\" + name : planted;
    ASSERT_TRUE(fileExists(found));
    EXPECT_EQ(fileExists(planted), !runsUnderWow64()) << "the 32-bit program's system folder does not hold it";

    ScanTestWindow window("[Files]\r\nHalves.File,info,%System32Dir%\\" + name + ",\r\n");
    testsupport::MessageBoxAnswers boxes;
    testsupport::click(window.control("btnNext"));
    EXPECT_EQ(findingsOf(testsupport::treeRows(window.reportTree()), "Halves.File"),
              std::vector<std::string>{"File: " + found});
    DeleteFileA(found.c_str());
}

// The search for keys known by their name walks the 64-bit half's helper objects too
// (the 64-bit browser loads those); its finding carries the mark like the key phase's.
TEST(RegistryHalvesScanTest, TheRegistrySearchFindsAHelperObjectOfThe64BitHalfWithTheMark) {
    const std::string helpers = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects";
    const std::string helperId = scantest::uniqueClassId(64);
    const RegistryView half = runsUnderWow64() ? RegistryView::Bits64 : RegistryView::Native;
    ASSERT_TRUE(RegistryKey::create(HKEY_LOCAL_MACHINE, helpers + "\\" + helperId, KEY_SET_VALUE, half).isOpen());

    testsupport::TempFolder emptyFolder;
    ScanTestWindow window("[RegistryDeep]\r\nHalves.Helper,info," + helperId + "\r\n");
    window.chkDeepScanReg.setChecked(false);
    testsupport::DialogAnswers dialogs;
    dialogs.choose(emptyFolder.path().string());
    testsupport::click(window.control("lblSelect"));
    testsupport::MessageBoxAnswers boxes;
    boxes.answerOthersWith(IDOK);
    testsupport::click(window.control("btnNext"));
    DeleteRegistryTree(HKEY_LOCAL_MACHINE, helpers, helperId, half);

    EXPECT_EQ(findingsOf(testsupport::treeRows(window.reportTree()), "Halves.Helper"),
              std::vector<std::string>{"Registry key: HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\WINDOWS\\"
                                       "CURRENTVERSION\\EXPLORER\\BROWSER HELPER OBJECTS\\" + helperId +
                                       (runsUnderWow64() ? " (64-bit)" : "")});
}
