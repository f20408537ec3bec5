#include "remediation/Repair/RepairPage.h"

#include "components/OnScopeExit.h"
#include "findings/ReportTree.h"
#include "findings/SavedScanStore.h"
#include "look/WaitForm.h"
#include "protection/BootScan.h"
#include "remediation/Quarantine/QuarantinePage.h"
#include "remediation/Repair/RepairLogFile.h"
#include "remediation/Repair/RepairRun.h"
#include "settings/DayCount.h"
#include "settings/FileReplace.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "system/Privileges.h"
#include "system/SystemQueries.h"
#include "ui/DisabledWhileBusy.h"
#include "ui/FileDialogs.h"
#include "ui/MessageBox.h"
#include "ui/MessageLoop.h"
#include "ui/RootWindow.h"

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::vector<RepairItem> tickedFindings(const ReportTree& tree) {
    std::vector<RepairItem> items;
    // The reset marker travels with the text, so the run gets both parts of each finding.
    for (const auto& finding : tree.checkedFindings())
        items.push_back({finding.text, finding.resetMarker});
    return items;
}

void restartWindows() {
    if (IsWin2000OrLater()) {
        SetPrivilegeState(SE_SHUTDOWN_NAME, SE_PRIVILEGE_ENABLED);
        ExitWindowsEx(EWX_REBOOT | EWX_FORCE, 0);
    } else {
        ExitWindowsEx(EWX_REBOOT, 0);
    }
}

void showWait(TWaitForm& wait, const char* text, const char* detail) {
    wait.Label1.setText(text);
    wait.Label2.setText(detail);
    wait.showNow();
}

} // namespace

RepairPage::RepairPage(ui::Panel& reportPage, ui::Panel& repairingPage, ReportTree& tree, SavedScan& savedScan,
                         TQuarantinePage& quarantine, const SettingsRecord& settings, Statistics& totals,
                         Callbacks callbacks)
    : btnRepair(reportPage, "btnRepair", "Repair", {480, 455, 110, 32}),
      lblRepairHeading(repairingPage, "lblRepairHeading", "Repair log", {10, 14, 580, 16}),
      RepairLog(repairingPage, "RepairLog", {10, 40, 580, 405}, ui::ScrollBars::Both, true),
      btnSaveLog(repairingPage, "btnSaveLog", "Save Log", {370, 455, 110, 32}),
      btnFinish(repairingPage, "btnFinish", "Finish", {480, 455, 110, 32}),
      tree_(tree),
      savedScan_(savedScan),
      quarantine_(quarantine),
      settings_(settings),
      totals_(totals),
      callbacks_(std::move(callbacks)) {
    // The handlers capture this, so the page must stay at the address where it was built for as
    // long as the buttons can be clicked.
    btnRepair.onClick = [this] { btnRepairClick(); };
    btnSaveLog.onClick = [this] { btnSaveLogClick(); };
    btnFinish.onClick = [this] { btnFinishClick(); };
}

void RepairPage::btnRepairClick() {
    if (callbacks_.setRepairing)
        callbacks_.setRepairing(true);
    const OnScopeExit repaired([this] {
        if (callbacks_.setRepairing)
            callbacks_.setRepairing(false);
    });
    const HWND main = mainWindow();
    std::vector<RepairItem> items;
    {
        const ui::DisabledWhileBusy busy(main);
        TWaitForm gathering(main);
        showWait(gathering, "Gathering required information...", "(please wait, this may take a few moments)");
        ui::ProcessMessages();
        items = tickedFindings(tree_);
    }
    if (items.empty()) {
        ui::messageBox("Nothing selected for removal!", "Warning", MB_OK | MB_ICONWARNING);
        return;
    }
    const bool quarantine = settings_.Quarantine;
    const std::string count = std::to_string(items.size());
    const std::string question = quarantine ? "You are about to quarantine " + count + " item(s). Continue?"
                                            : "You are about to repair " + count + " item(s). Continue?";
    if (ui::messageBox(question, "Warning", MB_OKCANCEL | MB_ICONWARNING) != IDOK)
        return;

    bool rebootNeeded = false;
    restartNeeded_ = false;
    {
        const ui::DisabledWhileBusy busy(main);
        TWaitForm repairing(main);
        showWait(repairing, "Please wait while repairing...", "(please be patient, this may take a few minutes)");
        if (callbacks_.showRepairingPage)
            callbacks_.showRepairingPage();
        ui::ProcessMessages();
        RepairLog.clear();
        btnFinish.setEnabled(false);
        btnSaveLog.setEnabled(false);

        const RepairChoices choices{quarantine, callbacks_.permanentEraseTicked && callbacks_.permanentEraseTicked()};
        const RepairLogLines log{[this](const std::string& line) { RepairLog.addLine(line); },
                                 [this](const std::string& text) { RepairLog.appendToLastLine(text); }};
        RepairRun run(quarantine_.layout(), choices, log, totals_);
        IniFile index(quarantine_.layout().indexFile());
        run.run(items, index, [this](const std::string& stamp, const BackupSet& set, IniFile& into) {
            return quarantine_.WriteBackupSet(stamp, set, into);
        });
        quarantine_.showQuarantinePictures();
        index.close();
        quarantine_.ShowQuarantineCount();
        btnFinish.setEnabled(true);
        btnSaveLog.setEnabled(true);
        if (callbacks_.setScanResultsEnabled)
            callbacks_.setScanResultsEnabled(false);
        RepairLog.addLine("");
        RepairLog.addLine("[*** Repair complete: " + formatUserDateTime(currentDayCount()) + " ***]");
        savedScan_.SaveUnrepairedFindings(false);
        rebootNeeded = run.rebootNeeded();
        restartNeeded_ = rebootNeeded;
    }
    if (rebootNeeded)
        offerRestart();
}

void RepairPage::offerRestart() {
    if (ui::messageBox("In order to complete the removal process, the system must be restarted. Would you like to do "
                       "this now? (recommended)",
                       "Warning", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // This answer only decides about the boot scan; the restart was agreed to above and follows
    // either way.
    if (ui::messageBox("Would like to schedule a scan when the system boots up?", "Schedule Scan",
                       MB_YESNO | MB_ICONQUESTION) == IDYES)
        ScheduleBootScan();
    restartWindows();
}

void RepairPage::btnSaveLogClick() {
    ui::FileDialogOptions options;
    options.title = "Save";
    options.filter = "Text files (*.txt)|*.txt";
    const auto chosen = ui::saveFileDialog(options, mainWindow());
    if (!chosen)
        return;
    // The final name is used for the file and for both messages: "log" becomes "log.txt", while
    // "log.TXT" stays as it is.
    const std::string fileName = withTextExtension(*chosen);
    // The text comes from the log control itself, so the file holds what the page shows.
    if (writeFileReplacing(fileName, logFileText(RepairLog.lines())))
        ui::messageBox("Log file successfully saved to file " + quoted(fileName) + ".", "Information",
                       MB_OK | MB_ICONINFORMATION);
    else
        ui::messageBox("Unable to write log to file " + quoted(fileName) + "!", "Warning", MB_OK | MB_ICONWARNING);
}

void RepairPage::btnFinishClick() {
    // Totals are brought up to date before the start page returns; a callback that was not set is
    // skipped.
    if (callbacks_.showTotals)
        callbacks_.showTotals();
    if (callbacks_.returnToStartPage)
        callbacks_.returnToStartPage();
}

HWND RepairPage::mainWindow() const { return ui::rootWindow(RepairLog.hwnd()); }
