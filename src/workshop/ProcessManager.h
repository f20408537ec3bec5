#pragma once
// The process manager: the running processes, the modules of the selected one, and
// kill, refresh, run and save. It lives on the workshop's Process page and on the main
// window's "ActiveMonitoring" page, laid out over the whole panel it is given.
#include <memory>
#include <string>
#include <vector>

#include "components/ProcessList.h"
#include "ui/FileDialogs.h"
#include "ui/ImageButton.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/Panel.h"

class ProcessManager {
public:
    // The workshop's buttons are flat with captions; the main window's carry pictures.
    enum class ButtonLook { Flat, Pictures };

    ProcessManager(ui::Panel& page, ButtonLook look, ui::FileDialogOptions saveOptions);

    // Lays the parts out over the page's present size, less the strip kept at its bottom.
    void pageResized();
    // Keeps a strip of this height free at the bottom of the page for other controls.
    void reserveBottom(int height);

    // The lines of the process list as shown.
    std::vector<std::string> processLines() const;

    void btnRefreshClick();
    void ProcessListClick();
    void ProcessListDblClick();
    void ModuleListDblClick();
    void btnKillClick();
    void btnRunClick();
    void btnSaveProcessesClick();

private:
    const TProcess* processOfLine(const std::string& line) const;
    int reservedBottom_ = 0;
    void showCounts();

    ui::Panel& page_;
    ui::FileDialogOptions saveOptions_;
    std::unique_ptr<TProcessList> processes_;
    int fixedLines_ = 0;  // the system's two pseudo-processes at the top

    ui::Label lblTitle;
    ui::Label lblHint;

public:
    ui::ListBox ProcessList;
    ui::Label lblPR;
    ui::Label lblModules;
    ui::ListBox ModuleList;
    ui::Label lblMU;
    ui::ImageButton btnKill;
    ui::ImageButton btnRefresh;
    ui::ImageButton btnRun;
    ui::ImageButton btnSaveProcesses;
};
