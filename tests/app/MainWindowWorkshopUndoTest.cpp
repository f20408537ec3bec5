// The Advanced Workshop's repairs undone from the Quarantine page: every checked line's
// registry data and files go into one backup set before anything changes, and its
// restore brings the test's system back byte for byte.
#include "MainWindowFixture.h"

#include "support/UiResponders.h"
#include "support/UiWindows.h"
#include "system/RegistryOperations.h"

#include <algorithm>
#include <filesystem>

namespace {

using namespace testsupport;
namespace fs = std::filesystem;

constexpr const char* mainKey = "Software\\Microsoft\\Internet Explorer\\Main";
constexpr const char* runKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* windowsKey = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Windows";
constexpr const char* helperKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects";
constexpr const char* helperClass = "{6D0A3C9E-0B1F-4C1E-9A37-5E1D2C3B4A01}";

// Line beginnings of the planted findings: a value deleted (a Run entry), values
// rewritten to their stock data (the start page, AppInit_DLLs), INI entries deleted
// (control.ini) and reset (the browser's reset file) and a helper object, whose DLL
// goes and whose key is deleted with its subkeys.
const std::vector<std::string> plantedLines = {"HKCU\\Software\\Microsoft\\Internet Explorer\\Main,Start Page = ",
                                               "HKLM\\...\\Run: [Planted Runner]", "AppInit_DLLs: ",
                                               "CONTROL.INI,INetCpl.cpl = ", "IERESET.INF,START_PAGE_URL = ",
                                               "BrowserHelperObject: Planted Helper"};
const std::string controlIni = "[don't load]\r\nother.cpl=no\r\ninetcpl.cpl=yes\r\n";
const std::string resetFile = "[strings]\r\nSTART_PAGE_URL=\"http://hijacked.example/\"\r\nOTHER=1\r\n";

void setValue(HKEY root, const std::string& key, const std::string& name, DWORD type, const std::string& data) {
    HKEY opened = nullptr;
    ASSERT_EQ(RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(opened, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()),
                   static_cast<DWORD>(data.size()));
    RegCloseKey(opened);
}

class MainWindowWorkshopUndo : public MainWindowTest {
protected:
    void plantFindings() {
        const HKEY user = workshopSystem.currentUser().handle();
        const HKEY machine = workshopSystem.localMachine().handle();
        setValue(user, mainKey, "Start Page", REG_SZ, std::string("http://hijacked.example/\0", 25));
        // A type other than REG_SZ, and data that runs over several lines of an export.
        setValue(machine, runKey, "Planted Runner", REG_EXPAND_SZ,
                 std::string("%SystemRoot%\\nowhere\\runner.exe /quiet ") + std::string(300, 'x') + '\0');
        setValue(machine, windowsKey, "AppInit_DLLs", REG_SZ, std::string("C:\\nowhere\\hook.dll\0", 20));
        helperDll = workshopSystem.folder().write("helper.dll", std::string("MZ not really a library\0\x01\x02", 27));
        workshopSystem.registerClass(helperClass, "Planted Helper", helperDll);
        const std::string helper = std::string(helperKey) + "\\" + helperClass;
        setValue(machine, helper, "NoExplorer", REG_DWORD, std::string("\x01\0\0\0", 4));
        setValue(machine, helper + "\\Settings", "Mode", REG_MULTI_SZ, std::string("one\0two\0\0", 9));
        controlIniPath = workshopSystem.folder().write("control.ini", controlIni);
        resetFilePath = workshopSystem.folder().write("Inf\\IEReset.inf", resetFile);
    }

    // The test's registry roots as the registry editor exports them.
    std::string registryExport(const std::string& name) const {
        const std::string file = (folder.path() / (name + ".reg")).string();
        fs::remove(file);
        std::string text;
        for (const auto* root : {&workshopSystem.currentUser(), &workshopSystem.localMachine()}) {
            ExportRegistryKey(root->path(), file);
            text += readFile(file);
            fs::remove(file);
        }
        return text;
    }

    HWND workshopControl(const std::string& name) const { return requireControl(control("Advanced Workshop"), name); }
    HWND onQuarantinePage(const std::string& name) const {
        return requireControl(form->page(TKestrumMainForm::QuarantinePage).hwnd(), name);
    }
    std::vector<std::string> linesStartingWith(const std::vector<std::string>& starts) const {
        std::vector<std::string> found;
        for (const std::string& line : listBoxItems(workshopControl("Report")))
            for (const std::string& start : starts)
                if (line.rfind(start, 0) == 0)
                    found.push_back(line);
        return found;
    }
    // Checks the lines and answers the questions of the Fix button; the message at its end.
    std::string fix(const std::vector<std::string>& lines) {
        const auto all = listBoxItems(workshopControl("Report"));
        for (const std::string& line : lines)
            toggleCheckListItem(workshopControl("Report"),
                                static_cast<int>(std::find(all.begin(), all.end(), line) - all.begin()));
        MessageBoxAnswers answers;
        answers.answer(IDYES).answer(IDOK).answer(IDOK);
        click(workshopControl("btnFix"));
        return answers.texts().empty() ? std::string() : answers.texts().back();
    }
    void clickQuarantineRow(int row) {
        const HWND list = onQuarantinePage("Quarantine");
        selectListViewRow(list, row);
        NMHDR header{list, static_cast<UINT_PTR>(GetDlgCtrlID(list)), static_cast<UINT>(NM_CLICK)};
        SendMessageA(GetParent(list), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    }

    std::string helperDll;
    std::string controlIniPath;
    std::string resetFilePath;
};

TEST_F(MainWindowWorkshopUndo, EveryKindOfRepairComesBackFromTheQuarantinePage) {
    plantFindings();
    const std::string registryBefore = registryExport("before");
    const std::string dllBefore = readFile(helperDll);
    create().showFirstTime();
    click(control("btnAdvancedWorkshop"));
    const auto lines = linesStartingWith(plantedLines);
    ASSERT_EQ(lines.size(), plantedLines.size());

    const std::string message = fix(lines);
    EXPECT_EQ(message, "Repair complete.\r\n\r\n6 item(s) repaired. They can be restored from the Quarantine page.");
    EXPECT_EQ(windowText(control("lblObjectsQuarantined")), "6") << "each repaired line kept in the set counts";
    EXPECT_TRUE(linesStartingWith(plantedLines).empty()) << "every line was repaired";
    EXPECT_FALSE(fs::exists(helperDll));
    EXPECT_NE(registryExport("repaired"), registryBefore);
    EXPECT_NE(readFile(controlIniPath), controlIni);
    EXPECT_NE(readFile(resetFilePath), resetFile);

    form->showPage(TKestrumMainForm::QuarantinePage);
    const auto rows = listViewRows(onQuarantinePage("Quarantine"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].rfind("Backup-", 0), 0u);
    EXPECT_NE(rows[0][0].find(" Advanced Workshop.dat"), std::string::npos) << rows[0][0];
    EXPECT_FALSE(rows[0][1].empty()) << "the set's date is shown";
    clickQuarantineRow(0);
    std::string listing = "*** Advanced Workshop repair of 6 item(s) ***\r\n";
    for (const std::string& line : lines)
        listing += "   " + line + "\r\n";
    const std::string memo = windowText(onQuarantinePage("Memo"));
    EXPECT_EQ(memo.rfind(listing, 0), 0u) << memo;
    for (const std::string& kept :
         {"   " + controlIniPath + " [don't load] inetcpl.cpl was: yes\r\n",
          "   " + resetFilePath + " [strings] START_PAGE_URL was: \"http://hijacked.example/\"\r\n",
          "\r\n\r\n*** Total files quarantined: 1 ***\r\n*** Files quarantined ***\r\n   " + helperDll + "\r\n"})
        EXPECT_NE(memo.find(kept), std::string::npos) << kept << memo;

    click(onQuarantinePage("btnRestore"));
    EXPECT_EQ(registryExport("restored"), registryBefore);
    EXPECT_EQ(readFile(helperDll), dllBefore);
    EXPECT_EQ(readFile(controlIniPath), controlIni);
    EXPECT_EQ(readFile(resetFilePath), resetFile);
    EXPECT_TRUE(listViewRows(onQuarantinePage("Quarantine")).empty());
    EXPECT_EQ(windowText(onQuarantinePage("lblQuarantine")), "There are currently no objects in quarantine.");
}

TEST_F(MainWindowWorkshopUndo, ALineWhoseBackupCannotBeWrittenIsLeftAndReported) {
    plantFindings();
    create().showFirstTime();
    click(control("btnAdvancedWorkshop"));
    const auto lines = linesStartingWith(plantedLines);
    ASSERT_EQ(lines.size(), plantedLines.size());
    const std::string helperLine = linesStartingWith({plantedLines.back()}).at(0);
    {
        // Held open without sharing, the DLL cannot be copied into the set.
        const HANDLE held = CreateFileA(helperDll.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        const std::string message = fix(lines);
        CloseHandle(held);
        EXPECT_EQ(message, "Repair complete.\r\n\r\n5 item(s) repaired. They can be restored from the Quarantine "
                           "page.\r\n\r\nThese items were not repaired, because their backup could not be written "
                           "to the quarantine:\r\n" + helperLine);
    }
    click(workshopControl("btnRescan"));  // the scan after the repair could not read the held file's size
    EXPECT_EQ(linesStartingWith(plantedLines), std::vector<std::string>{helperLine});
    EXPECT_TRUE(fs::exists(helperDll));
    EXPECT_EQ(listViewRows(onQuarantinePage("Quarantine")).size(), 1u);

    // With no quarantine folder to be had, nothing is repaired and no set is written.
    fs::remove_all(folder.path() / "Quarantine");
    folder.write("Quarantine", "a file where the folder should be");
    EXPECT_EQ(fix({helperLine}), "Repair complete.\r\n\r\n0 item(s) repaired.\r\n\r\nThese items were not repaired, "
                                 "because their backup could not be written to the quarantine:\r\n" + helperLine);
    EXPECT_TRUE(fs::exists(helperDll));
}

} // namespace
