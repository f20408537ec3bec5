// A quick scan of database lines for keys and values planted in one half of the
// machine's registry each. In the 32-bit prefixes there is one half and the findings
// read as they always did; in the 64-bit prefix (scan_tests-win64) the 64-bit half's
// findings carry the mark after their path.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <algorithm>

#include "ScanTestWindow.h"
#include "ScanTraces.h"
#include "components/AsciiCase.h"
#include "components/RegistryKey.h"
#include "components/SharedRegistryKey.h"
#include "components/Wow64.h"
#include "signatures/FileChecksum.h"
#include "support/ChildProcess.h"
#include "system/FileSystemState.h"
#include "system/RegistryOperations.h"
#include "support/TempFolder.h"
#include "support/UiResponders.h"
#include "support/UiWindows.h"

namespace {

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

    const std::string mark = runsUnderWow64() ? " (64-bit)" : "";
    EXPECT_EQ(window.findingsOf("Halves.Key"),
              (std::vector<std::string>{"Registry key: " + planted.path + "\\Native",
                                        "Registry key: " + planted.path + "\\Other" + mark}));
    EXPECT_EQ(window.findingsOf("Halves.Value"),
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
    EXPECT_EQ(window.findingsOf("Halves.File"),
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
    window.scanFolder(emptyFolder.path().string());
    DeleteRegistryTree(HKEY_LOCAL_MACHINE, helpers, helperId, half);

    EXPECT_EQ(window.findingsOf("Halves.Helper"),
              std::vector<std::string>{"Registry key: HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\WINDOWS\\"
                                       "CURRENTVERSION\\EXPLORER\\BROWSER HELPER OBJECTS\\" + helperId +
                                       (runsUnderWow64() ? " (64-bit)" : "")});
}

// Keys both halves share (Windows 7 and later: most of the classes; Wine shares
// HKLM\Software's policies too) are one key, planted here through the 64-bit half: the key phase, the value
// phase and the search for keys by their name each find it once, as the native half's.
TEST(RegistryHalvesScanTest, AKeyBothHalvesShareIsFoundOnce) {
    const RegistryView half = runsUnderWow64() ? RegistryView::Bits64 : RegistryView::Native;
    const std::string name = scantest::uniqueName("ScanShared");
    const std::string handlers = "Software\\Classes\\Protocols\\Handler";
    const std::string policyRun = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer\\Run";
    const std::string typeLib = scantest::uniqueClassId(65);
    ASSERT_TRUE(RegistryKey::create(HKEY_LOCAL_MACHINE, handlers + "\\" + name, KEY_SET_VALUE, half).isOpen());
    ASSERT_EQ(RegistryKey::create(HKEY_LOCAL_MACHINE, policyRun, KEY_SET_VALUE, half).writeText(name, "C:\\shared.exe"),
              ERROR_SUCCESS);
    ASSERT_TRUE(RegistryKey::create(HKEY_CLASSES_ROOT, "TypeLib\\" + typeLib, KEY_SET_VALUE, half).isOpen());
    if (runsUnderWow64()) {
        EXPECT_TRUE(isSharedRegistryKey(HKEY_LOCAL_MACHINE, handlers + "\\" + name));
        EXPECT_TRUE(isSharedRegistryKey(HKEY_LOCAL_MACHINE, policyRun));
        EXPECT_TRUE(isSharedRegistryKey(HKEY_CLASSES_ROOT, "TypeLib\\" + typeLib));
        EXPECT_FALSE(isSharedRegistryKey(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\Run"))
            << "a redirected key is two keys";
    }
    const std::string handlerPath = "HKEY_LOCAL_MACHINE\\" + handlers + "\\" + name;
    const std::string policyPath = "HKEY_LOCAL_MACHINE\\" + policyRun;

    std::vector<std::string> keyFindings, valueFindings, searchFindings;
    {
        ScanTestWindow window("[Registry]\r\nShared.Key,info," + handlerPath + "\r\n"
                              "[RegistryValues]\r\nShared.Value,info," + policyPath + "\\" + name + "\r\n");
        testsupport::MessageBoxAnswers boxes;
        testsupport::click(window.control("btnNext"));
        keyFindings = window.findingsOf("Shared.Key");
        valueFindings = window.findingsOf("Shared.Value");
    }
    {
        testsupport::TempFolder emptyFolder;
        ScanTestWindow window("[RegistryDeep]\r\nShared.Deep,info," + typeLib + "\r\n");
        window.chkDeepScanReg.setChecked(false);
        window.scanFolder(emptyFolder.path().string());
        searchFindings = window.findingsOf("Shared.Deep");
    }
    DeleteRegistryTree(HKEY_LOCAL_MACHINE, handlers, name, half);
    RegistryKey::open(HKEY_LOCAL_MACHINE, policyRun, KEY_SET_VALUE, half).deleteValue(name);
    DeleteRegistryTree(HKEY_CLASSES_ROOT, "TypeLib", typeLib, half);

    EXPECT_EQ(keyFindings, std::vector<std::string>{"Registry key: " + handlerPath});
    EXPECT_EQ(valueFindings,
              std::vector<std::string>{"Registry value: \"" + name + "\"; Location: \"" + policyPath + "\""});
    EXPECT_EQ(searchFindings,
              std::vector<std::string>{"Registry key: HKEY_CLASSES_ROOT\\TYPELIB\\" + typeLib});
}

// Wine's notepad of the real system folder, a 64-bit process in the 64-bit prefix, is
// named by its Sysnative path and matched by a process line with the checksum of the
// real file and by a file line of %System32Dir%; elsewhere it is the system folder's.
TEST(RegistryHalvesScanTest, AProcessOfTheRealSystemFolderIsMatchedWithItsFullPath) {
    const testsupport::SystemNotepad notepad;
    const std::string finding =
        upperAscii("Process in memory [PID " + std::to_string(notepad.id()) + "]: " + notepad.executable());
    const struct {
        std::string database;
        std::string threat;
    } cases[] = {
        {"[Processes]\r\nHalves.Process,info,notepad.exe," + FileChecksum(notepad.executable()) + "\r\n",
         "Halves.Process"},
        {"[Files]\r\nHalves.ProcessFile,info,%System32Dir%\\notepad.exe,\r\n", "Halves.ProcessFile"},
    };
    for (const auto& each : cases) {
        ScanTestWindow window(each.database);
        testsupport::MessageBoxAnswers boxes;
        testsupport::click(window.control("btnNext"));
        std::vector<std::string> findings = window.findingsOf(each.threat);
        for (std::string& text : findings)
            text = upperAscii(text);
        EXPECT_NE(std::find(findings.begin(), findings.end(), finding), findings.end()) << each.threat;
    }
}

// The profile folders of the Vista layout ("C:\\users\\<name>\\AppData\\...", which the
// 64-bit prefix in Windows 10 mode has) come from the shell: a cookie in each of the
// cookie folders of Internet Explorer on Vista to 11 and a file of %AppData% are found.
TEST(RegistryHalvesScanTest, CookiesAndApplicationDataOfTheVistaLayoutAreFound) {
    const auto shellFolder = [](int csidl) {
        char folder[MAX_PATH] = {};
        SHGetSpecialFolderPathA(nullptr, folder, csidl, TRUE);
        return std::string(folder);
    };
    const std::string roaming = shellFolder(CSIDL_APPDATA);
    const std::string local = shellFolder(CSIDL_LOCAL_APPDATA);
    ASSERT_FALSE(roaming.empty());
    ASSERT_FALSE(local.empty());
    if (runsUnderWow64()) {
        EXPECT_NE(upperAscii(roaming).find("\\APPDATA\\ROAMING"), std::string::npos) << roaming;
    }
    const std::string name = scantest::uniqueName("varnholt-vista");
    scantest::PlantedPaths planted;
    const std::string cookies[] = {
        planted.file(roaming + "\\Microsoft\\Windows\\Cookies\\root@" + name + "[1].txt", "x"),
        planted.file(local + "\\Microsoft\\Windows\\INetCookies\\root@" + name + "[1].txt", "x"),
    };
    const std::string appDataFile = planted.file(roaming + "\\" + name + "\\planted.dll", "x");

    ScanTestWindow window("[CookieNames]\r\nVista.Cookie,info,@" + name + ".txt\r\n"
                          "[Files]\r\nVista.File,info,%AppData%\\" + name + "\\planted.dll,\r\n");
    testsupport::MessageBoxAnswers boxes;
    testsupport::click(window.control("btnNext"));
    // The shell's own cookie folder comes first; which one that is depends on the system.
    std::vector<std::string> cookieFindings = window.findingsOf("Vista.Cookie");
    std::sort(cookieFindings.begin(), cookieFindings.end());
    std::vector<std::string> expected{"Cookie: " + cookies[0], "Cookie: " + cookies[1]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(cookieFindings, expected);
    EXPECT_EQ(window.findingsOf("Vista.File"), std::vector<std::string>{"File: " + appDataFile});
}
