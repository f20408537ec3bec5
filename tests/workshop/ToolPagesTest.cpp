#include "WorkshopWindowFixture.h"

#include <filesystem>

#include "components/AsciiCase.h"
#include "components/SystemError.h"
#include "components/WholeFile.h"
#include "support/ChildProcess.h"
#include "support/UiResponders.h"
#include "support/UiWindows.h"
#include "system/SystemQueries.h"
#include "workshop/HostsLines.h"
#include "workshop/ProcessLines.h"
#include "workshop/ShellActions.h"

namespace {

using namespace testsupport;

int indexOfLineEnding(HWND list, const std::string& ending) {
    const auto lines = listBoxItems(list);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].size() >= ending.size() && lines[i].compare(lines[i].size() - ending.size(), ending.size(), ending) == 0)
            return static_cast<int>(i);
    return -1;
}

TEST_F(WorkshopWindowTest, KillRemovesTheChildsLineAndSystemLinesStay) {
    ChildProcess child({"sleep"});
    showForm();
    ProcessManager& manager = form->processPage();
    const HWND list = manager.ProcessList.hwnd();
    const std::string ending = " [PID: " + std::to_string(child.id()) + "]";
    const int line = indexOfLineEnding(list, ending);
    ASSERT_GE(line, 0);
    // The 95 family's process entries carry no folder here: the system folder stands in.
    const std::string folder = IsWin2000OrLater() ? child.executable().substr(0, child.executable().rfind('\\') + 1)
                                               : workshop::systemFolderWithBackslash();
    const std::string name = child.executable().substr(child.executable().rfind('\\') + 1);
    EXPECT_EQ(listBoxItems(list)[static_cast<std::size_t>(line)], folder + name + ending);

    selectListBoxItem(list, line);
    const auto modules = listBoxItems(manager.ModuleList.hwnd());
    EXPECT_FALSE(modules.empty());
    EXPECT_EQ(windowText(manager.lblMU.hwnd()), std::to_string(modules.size()) + " module(s) used");

    const std::size_t before = listBoxItems(list).size();
    manager.btnKillClick();
    EXPECT_TRUE(child.waitForExit(5000));
    EXPECT_EQ(indexOfLineEnding(list, ending), -1);
    EXPECT_EQ(listBoxItems(list).size(), before - 1);
    EXPECT_TRUE(listBoxItems(manager.ModuleList.hwnd()).empty());
    EXPECT_EQ(windowText(manager.lblPR.hwnd()), std::to_string(before - 1) + " processes running");

    if (IsWin2000OrXP()) {
        for (const int fixed : {0, 1}) {
            selectListBoxItem(list, fixed);
            EXPECT_EQ(windowText(manager.lblMU.hwnd()), "0 module(s) used");
            manager.btnKillClick();
        }
        EXPECT_EQ(listBoxItems(list)[0], "System [PID: 0]");
        EXPECT_EQ(listBoxItems(list)[1], "System Idle Process [PID: 4]");
    }
}

// Runs in the 64-bit prefix too (workshop_tests-win64), where Wine's notepad of the
// real system folder is a 64-bit process: shown by its Sysnative path, its modules one
// line saying they cannot be read, and ended by the kill.
using ProcessHalvesWindowTest = WorkshopWindowTest;

TEST_F(ProcessHalvesWindowTest, ASystemProcessOfEitherHalfIsShownWithItsFullPathAndEnded) {
    const SystemNotepad notepad;
    showForm();
    ProcessManager& manager = form->processPage();
    const HWND list = manager.ProcessList.hwnd();
    const std::string ending = " [PID: " + std::to_string(notepad.id()) + "]";
    const int line = indexOfLineEnding(list, ending);
    ASSERT_GE(line, 0);
    EXPECT_EQ(upperAscii(listBoxItems(list)[static_cast<std::size_t>(line)]), upperAscii(notepad.executable() + ending));

    selectListBoxItem(list, line);
    const auto modules = listBoxItems(manager.ModuleList.hwnd());
    if (inWin64Prefix()) {
        EXPECT_EQ(modules, std::vector<std::string>{unreadableModulesLine});
        EXPECT_EQ(windowText(manager.lblMU.hwnd()), "0 module(s) used");
    } else {
        EXPECT_FALSE(modules.empty());
    }

    manager.btnKillClick();
    EXPECT_TRUE(notepad.waitForExit(5000));
    EXPECT_EQ(indexOfLineEnding(list, ending), -1);
}

TEST_F(WorkshopWindowTest, SavedProcessListCarriesVersionsOfEveryLine) {
    showForm();
    const std::string file = sandbox.folder().withSlash() + "processes.txt";
    DialogAnswers dialogs;
    dialogs.choose(file);
    form->showPage(TAdvancedForm::ProcessPage);
    click(requireControl(form->hwnd(), "btnSaveProcesses"));
    closeNotepadShowing(file);
    const std::string text = readWholeFile(file).value_or("");
    EXPECT_EQ(text.rfind("Process list generated on: ", 0), 0u);
    EXPECT_NE(text.find("\r\n\r\n"), std::string::npos);
    const auto lines = listBoxItems(form->processPage().ProcessList.hwnd());
    for (const std::string& line : lines)
        EXPECT_NE(text.find("\r\n" + line + " [ Version: "), std::string::npos) << line;
}

std::string runDialogText;

void CALLBACK closeRunDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    const HWND dialog = findTopLevel("#32770", "Run");
    if (!dialog)
        return;
    KillTimer(nullptr, timer);
    char text[256] = {};
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        GetWindowTextA(child, text, sizeof text);
        if (std::string(text).find("Choose") != std::string::npos)
            runDialogText = text;
    }
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

TEST_F(WorkshopWindowTest, RunShowsTheSystemsRunDialogWithItsDescription) {
    showForm();
    runDialogText.clear();
    SetTimer(nullptr, 0, 100, closeRunDialog);
    form->processPage().btnRunClick();
    EXPECT_EQ(runDialogText, "Choose the executable file to run:");
}

TEST_F(WorkshopWindowTest, ToggleInvertsEachSelectedHostsLineAndWritesTheFile) {
    hostsPath = sandbox.folder().write("etc\\hosts", "a\r\n#b\r\n##c\r\n\r\nkeep\r\n");
    showForm();
    click(requireControl(form->hwnd(), "btnHosts"));
    THostsPage& hosts = form->hostsPage();
    for (const int line : {0, 1, 2, 3})
        hosts.HostsList.setSelected(line, true);
    click(requireControl(form->hwnd(), "btnToggleLines"));
    EXPECT_EQ(listBoxItems(hosts.HostsList.hwnd()), (std::vector<std::string>{"#a", "b", "#c", "#", "keep"}));
    EXPECT_EQ(hosts.HostsList.selectedCount(), 0);
    EXPECT_EQ(hostsText(), "#a\r\nb\r\n#c\r\n#\r\nkeep\r\n");
}

TEST_F(WorkshopWindowTest, TheHostsFileIsWrittenUnderTheFlagOfVarnholtsOwnChanges) {
    hostsPath = sandbox.folder().write("etc\\hosts", "one\r\ntwo\r\n");
    std::vector<std::pair<bool, std::string>> flagAndText;
    setChangingSystem = [&](bool changing) { flagAndText.emplace_back(changing, hostsText()); };
    showForm();
    click(requireControl(form->hwnd(), "btnHosts"));
    form->hostsPage().HostsList.setSelected(1, true);
    click(requireControl(form->hwnd(), "btnDeleteLines"));
    EXPECT_EQ(flagAndText, (std::vector<std::pair<bool, std::string>>{{true, "one\r\ntwo\r\n"}, {false, "one\r\n"}}));
}

TEST_F(WorkshopWindowTest, DeleteRemovesSelectedLinesAndWithNoneWritesTheFileUnchanged) {
    hostsPath = sandbox.folder().write("etc\\hosts", "one\ntwo\nthree");
    showForm();
    click(requireControl(form->hwnd(), "btnHosts"));
    click(requireControl(form->hwnd(), "btnDeleteLines"));
    EXPECT_EQ(hostsText(), "one\r\ntwo\r\nthree\r\n");
    form->hostsPage().HostsList.setSelected(1, true);
    click(requireControl(form->hwnd(), "btnDeleteLines"));
    EXPECT_EQ(hostsText(), "one\r\nthree\r\n");
    click(requireControl(form->hwnd(), "btnSelectAll"));
    EXPECT_EQ(form->hostsPage().HostsList.selectedCount(), 2);
}

TEST_F(WorkshopWindowTest, MissingHostsFileWarnsKeepsTheListAndWritesNothing) {
    showForm();
    std::filesystem::remove(hostsPath);
    MessageBoxAnswers boxes;
    boxes.answer(IDOK);
    click(requireControl(form->hwnd(), "btnHosts"));
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Unable to find hosts file!");
    EXPECT_EQ(boxes.calls()[0].caption, "Warning");
    THostsPage& hosts = form->hostsPage();
    EXPECT_EQ(listBoxItems(hosts.HostsList.hwnd()).size(), 2u);
    EXPECT_FALSE(isEnabled(hosts.btnDeleteLines.hwnd()));
    EXPECT_FALSE(isEnabled(hosts.btnToggleLines.hwnd()));
    hosts.HostsList.setSelected(0, true);
    hosts.btnToggleLinesClick();
    hosts.btnDeleteLinesClick();
    EXPECT_FALSE(std::filesystem::exists(hostsPath)) << "a list that was not read is never written";
}

// Windows 95, 98 and ME come without a hosts file: the window is made without a word,
// and only the user's own visit of the Hosts page says that there is none.
TEST_F(WorkshopWindowTest, WithoutAHostsFileOnlyOpeningTheHostsPageWarns) {
    hostsPath.clear(); // the system's own place, in the sandbox's folders
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExA(&version);
    const bool ninetyFiveFamily = version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
    const std::string expectedPath = ninetyFiveFamily ? sandbox.sources().windowsFolder + "\\hosts"
                                                      : sandbox.sources().systemFolder + "\\Drivers\\etc\\hosts";
    ASSERT_FALSE(std::filesystem::exists(expectedPath));
    MessageBoxAnswers boxes; // a box now fails the test
    showForm();
    EXPECT_TRUE(boxes.calls().empty());
    THostsPage& hosts = form->hostsPage();
    EXPECT_EQ(hosts.lblHL.text(), expectedPath);
    EXPECT_TRUE(listBoxItems(hosts.HostsList.hwnd()).empty());
    EXPECT_FALSE(isEnabled(hosts.btnDeleteLines.hwnd()));
    EXPECT_FALSE(isEnabled(hosts.btnToggleLines.hwnd()));

    boxes.answer(IDOK);
    click(requireControl(form->hwnd(), "btnHosts"));
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Unable to find hosts file!");
    EXPECT_EQ(boxes.calls()[0].caption, "Warning");
}

// The write goes through a file beside the hosts file that then replaces it: a file the
// system will not let be replaced is reported, and nothing else changes.
TEST_F(WorkshopWindowTest, AHostsFileThatCannotBeWrittenIsReportedAndTheListStays) {
    showForm();
    click(requireControl(form->hwnd(), "btnHosts"));
    THostsPage& hosts = form->hostsPage();
    const std::vector<std::string> shown = listBoxItems(hosts.HostsList.hwnd());
    const std::string original = hostsText();
    ASSERT_TRUE(SetFileAttributesA(hostsPath.c_str(), FILE_ATTRIBUTE_READONLY));
    MessageBoxAnswers boxes;
    boxes.answer(IDOK).answer(IDOK);
    hosts.HostsList.setSelected(0, true);
    click(hosts.btnToggleLines.hwnd());
    click(hosts.btnDeleteLines.hwnd());
    SetFileAttributesA(hostsPath.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(boxes.calls().size(), 2u);
    for (const MessageBoxCall& call : boxes.calls()) {
        EXPECT_EQ(call.caption, "Warning");
        EXPECT_NE(call.text.find("\"" + hostsPath + "\" could not be written"), std::string::npos) << call.text;
        EXPECT_NE(call.text.find(systemErrorMessage(ERROR_ACCESS_DENIED)), std::string::npos) << call.text;
    }
    EXPECT_EQ(listBoxItems(hosts.HostsList.hwnd()), shown);
    EXPECT_EQ(hostsText(), original);
    const auto inFolder = std::distance(std::filesystem::directory_iterator(std::filesystem::path(hostsPath).parent_path()),
                                        std::filesystem::directory_iterator());
    EXPECT_EQ(inFolder, 1) << "no temporary file is left beside it";
    ASSERT_NE(form->hwnd(), nullptr);

    // The page goes on: once the file can be written, the same toggle is.
    hosts.btnToggleLinesClick();
    EXPECT_EQ(boxes.calls().size(), 2u);
    EXPECT_NE(hostsText(), original);
}

// Blocking lists run to tens of thousands of lines.
TEST_F(WorkshopWindowTest, ALongHostsFileTogglesEveryTwentiethLine) {
    std::string original;
    std::string expected;
    for (int i = 0; i < 20000; ++i) {
        const std::string line = (i % 3 ? "0.0.0.0 ads" : "#0.0.0.0 ads") + std::to_string(i) + ".example";
        original += line + "\r\n";
        expected += (i % 20 == 0 ? toggledHostsLine(line) : line) + "\r\n";
    }
    hostsPath = sandbox.folder().write("etc\\hosts", original);
    showForm();
    click(requireControl(form->hwnd(), "btnHosts"));
    THostsPage& hosts = form->hostsPage();
    ASSERT_EQ(hosts.HostsList.count(), 20000);
    SendMessageA(hosts.HostsList.hwnd(), WM_SETREDRAW, FALSE, 0);  // the selection without a paint per line
    for (int i = 0; i < 20000; i += 20)
        hosts.HostsList.setSelected(i, true);
    SendMessageA(hosts.HostsList.hwnd(), WM_SETREDRAW, TRUE, 0);
    click(requireControl(form->hwnd(), "btnToggleLines"));
    EXPECT_EQ(hostsText(), expected);
    EXPECT_EQ(hosts.HostsList.item(20), "#0.0.0.0 ads20.example");
    EXPECT_EQ(hosts.HostsList.selectedCount(), 0);
}

TEST_F(WorkshopWindowTest, RemoveOnRebootNamesAMissingFile) {
    showForm();
    TConfigurationPage& page = form->configurationPage();
    page.FileName.setText("\"C:\\no such folder\\gone.exe\"");
    MessageBoxAnswers boxes;
    boxes.answer(IDOK);
    page.btnSelectClick();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "File \"C:\\no such folder\\gone.exe\" does not exist!");
    EXPECT_EQ(boxes.calls()[0].caption, "Delete On Reboot");
}

// In Windows 98 mode the feature is refused; on 2000, XP and later (workshop_tests-win64
// runs it in Windows 10 mode) the name is asked for, and the completion shows whether or
// not a name was given.
TEST_F(WorkshopWindowTest, DeleteServiceAsksForTheNameOnNtOnly) {
    showForm();
    MessageBoxAnswers boxes;
    if (!IsWin2000OrLater()) {
        boxes.answer(IDOK);
        click(requireControl(form->hwnd(), "btnConfig"));
        click(requireControl(form->hwnd(), "btnDeleteService"));
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{
                                     "This feature is only available on NT-based systems, such as Windows 2000 and Windows XP."});
        return;
    }
    boxes.answer(IDOK).answer(IDOK);
    click(requireControl(form->hwnd(), "btnConfig"));
    answerNextInputQuery(std::nullopt);
    click(requireControl(form->hwnd(), "btnDeleteService"));
    answerNextInputQuery("Varnholt No Such Service");
    click(requireControl(form->hwnd(), "btnDeleteService"));
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Operation complete.", "Operation complete."}));
    EXPECT_EQ(boxes.calls()[0].caption, "Complete");
}

} // namespace
