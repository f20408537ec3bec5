#include "workshop/ProcessManager.h"

#include "components/FileState.h"
#include "components/VersionInfo.h"
#include "settings/FileReplace.h"
#include "system/ProcessOperations.h"
#include "system/SystemQueries.h"
#include "ui/RootWindow.h"
#include "workshop/ProcessLines.h"
#include "workshop/RunDialog.h"
#include "workshop/ShellActions.h"
#include "workshop/WorkshopPictures.h"
#include "workshop/WorkshopTexts.h"

namespace {

using ui::Rect;

constexpr int buttonWidth = 100;
constexpr int buttonHeight = 25;

// Where the parts go on a page of this size: the two lists share the room between the
// headings and the button row.
struct Layout {
    explicit Layout(const Rect& page)
        : width(page.width), buttonsY(page.height - buttonHeight - 10) {
        const int listsTop = 44;
        const int room = buttonsY - 10 - listsTop - 3 * 18;
        processHeight = room * 6 / 10;
        moduleTop = listsTop + processHeight + 36;
        moduleHeight = room - processHeight;
    }
    Rect processList() const { return {10, 44, width - 20, processHeight}; }
    Rect processCount() const { return {10, 44 + processHeight + 2, width - 20, 16}; }
    Rect modulesHeading() const { return {10, 44 + processHeight + 18, width - 20, 16}; }
    Rect moduleList() const { return {10, moduleTop, width - 20, moduleHeight}; }
    Rect moduleCount() const { return {10, moduleTop + moduleHeight + 2, width - 20, 16}; }
    Rect button(int index) const { return {10 + index * (buttonWidth + 8), buttonsY, buttonWidth, buttonHeight}; }

    int width;
    int buttonsY;
    int processHeight = 0;
    int moduleTop = 0;
    int moduleHeight = 0;
};

ui::ButtonPictures buttonFaces(ProcessManager::ButtonLook look) {
    return captionButtonPictures(buttonWidth, buttonHeight, look == ProcessManager::ButtonLook::Flat);
}

} // namespace

ProcessManager::ProcessManager(ui::Panel& page, ButtonLook look, ui::FileDialogOptions saveOptions)
    : page_(page), saveOptions_(std::move(saveOptions)),
      lblTitle(page, "lblProcessManager", "Process Manager", {10, 8, 300, 16}),
      lblHint(page, "lblProcessHint", "(double-click a file in the list to view its properties)", {}),
      ProcessList(page, "ProcessList", {}, {.horizontalScrollBar = true}),
      lblPR(page, "lblPR", "0 processes running", {}),
      lblModules(page, "lblModulesUsed", "Modules used by selected process:", {}),
      ModuleList(page, "ModuleList", {}, {.horizontalScrollBar = true}),
      lblMU(page, "lblMU", "o module(s) used", {}),
      btnKill(page, "btnKill", "Kill Process", {}, buttonFaces(look)),
      btnRefresh(page, "btnRefresh", "Refresh", {}, buttonFaces(look)),
      btnRun(page, "btnRun", "Run...", {}, buttonFaces(look)),
      btnSaveProcesses(page, "btnSaveProcesses", "Save List...", {}, buttonFaces(look)) {
    lblTitle.setFont({.bold = true});
    pageResized();
    ProcessList.onClick = [this] { ProcessListClick(); };
    ProcessList.onDoubleClick = [this] { ProcessListDblClick(); };
    ModuleList.onDoubleClick = [this] { ModuleListDblClick(); };
    btnKill.onClick = [this] { btnKillClick(); };
    btnRefresh.onClick = [this] { btnRefreshClick(); };
    btnRun.onClick = [this] { btnRunClick(); };
    btnSaveProcesses.onClick = [this] { btnSaveProcessesClick(); };
}

void ProcessManager::reserveBottom(int height) {
    reservedBottom_ = height;
    pageResized();
}

void ProcessManager::pageResized() {
    ui::Rect area = page_.bounds();
    area.height -= reservedBottom_;
    const Layout layout(area);
    lblHint.setBounds({10, 26, layout.width - 20, 14});
    ProcessList.setBounds(layout.processList());
    lblPR.setBounds(layout.processCount());
    lblModules.setBounds(layout.modulesHeading());
    ModuleList.setBounds(layout.moduleList());
    lblMU.setBounds(layout.moduleCount());
    ui::ImageButton* buttons[] = {&btnKill, &btnRefresh, &btnRun, &btnSaveProcesses};
    for (int i = 0; i < 4; ++i)
        buttons[i]->setBounds(layout.button(i));
}

std::vector<std::string> ProcessManager::processLines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < ProcessList.count(); ++i)
        lines.push_back(ProcessList.item(i));
    return lines;
}

void ProcessManager::btnRefreshClick() {
    processes_.reset();
    ModuleList.clear();
    ProcessList.clear();
    fixedLines_ = 0;
    if (IsWin2000OrLater()) {
        ProcessList.addItem("System [PID: 0]");
        ProcessList.addItem("System Idle Process [PID: 4]");
        fixedLines_ = 2;
    }
    // A failure to list the processes ends the list where it is.
    try {
        processes_ = std::make_unique<TProcessList>();
        const std::string systemFolder = workshop::systemFolderWithBackslash();
        for (int i = 0; i < processes_->Count(); ++i) {
            const TProcess& process = *processes_->Item(i);
            // A 64-bit process's folder is a Win32 path, a Sysnative one included.
            const FolderExistsTest realFolder = [&process](const std::string& folder) {
                return process.Is64Bit() || folderExists(folder);
            };
            if (!process.ExeName().empty())
                ProcessList.addItem(processLine(process.ExeFolder(), process.ExeName(), process.ProcessID(),
                                                systemFolder, realFolder));
        }
    } catch (const std::exception&) {
    }
    lblPR.setText(std::to_string(ProcessList.count()) + " processes running");
}

const TProcess* ProcessManager::processOfLine(const std::string& line) const {
    const auto id = processIdOfLine(line);
    if (!id || !processes_)
        return nullptr;
    for (int i = 0; i < processes_->Count(); ++i)
        if (processes_->Item(i)->ProcessID() == *id)
            return processes_->Item(i);
    return nullptr;
}

void ProcessManager::ProcessListClick() {
    ModuleList.clear();
    const int selected = ProcessList.itemIndex();
    if (selected >= 0) {
        if (const TProcess* process = processOfLine(ProcessList.item(selected))) {
            if (process->Is64Bit()) {
                ModuleList.addItem(unreadableModulesLine);
                lblMU.setText("0 module(s) used");
                return;
            }
            const std::string systemFolder = workshop::systemFolderWithBackslash();
            // The first module is the executable itself.
            for (int i = 1; i < process->Count(); ++i) {
                const TModule& module = *process->Module(i);
                if (!module.ModuleFolder().empty())
                    ModuleList.addItem(moduleLine(module.ModuleFolder(), module.ModuleName(), systemFolder, folderExists));
            }
        }
    }
    lblMU.setText(std::to_string(ModuleList.count()) + " module(s) used");
}

void ProcessManager::ProcessListDblClick() {
    const int selected = ProcessList.itemIndex();
    if (selected >= 0)
        workshop::showFileProperties(processFileOfLine(ProcessList.item(selected)), page_.hwnd());
}

void ProcessManager::ModuleListDblClick() {
    const int selected = ModuleList.itemIndex();
    if (selected >= 0 && ModuleList.item(selected) != unreadableModulesLine)
        workshop::showFileProperties(ModuleList.item(selected), page_.hwnd());
}

void ProcessManager::btnKillClick() {
    const int selected = ProcessList.itemIndex();
    if (selected < 0)
        return;
    // The two system lines stand for no process of the snapshot: their numbers are
    // never handed to the kill.
    const auto id = processIdOfLine(ProcessList.item(selected));
    if (selected >= fixedLines_ && id && KillProcessById(*id)) {
        ModuleList.clear();
        ProcessList.deleteItem(selected);
    }
    showCounts();
}

void ProcessManager::showCounts() {
    lblMU.setText(std::to_string(ModuleList.count()) + " module(s) used");
    lblPR.setText(std::to_string(ProcessList.count()) + " processes running");
}

void ProcessManager::btnRunClick() {
    showRunDialog(ui::rootWindow(page_.hwnd()), "Run", "Choose the executable file to run:");
}

void ProcessManager::btnSaveProcessesClick() {
    const auto chosen = ui::saveFileDialog(saveOptions_, ui::rootWindow(page_.hwnd()));
    if (!chosen)
        return;
    std::vector<std::string> lines{"Process list generated on: " + workshop::localDateTimeText(), ""};
    TVersionInfo version;
    for (const std::string& line : processLines()) {
        version.SetFileName(processFileForVersion(line));
        lines.push_back(processVersionLine(line, version.GetVersionString("FileVersion"),
                                           version.GetVersionString("CompanyName")));
    }
    writeFileReplacing(*chosen, joinedLines(lines));
    workshop::openWithShell(*chosen);
}
