#pragma once
// The repair of the ticked findings: the Repair button of the Report page, and the
// "Repairing" page with the repair log, Save Log and Finish.
#include "look/PageLayout.h"
#include "settings/SettingsRecord.h"
#include "settings/Statistics.h"
#include "ui/LogMemo.h"
#include "ui/Panel.h"

#include <functional>

class TQuarantinePage;
class ReportTree;
class SavedScan;

class RepairPage {
public:
    struct Callbacks {
        // The window is busy for as long as btnRepairClick runs: no scan may start.
        std::function<void(bool repairing)> setRepairing;
        // Show the "Repairing" page.
        std::function<void()> showRepairingPage;
        // Back to the start page as after a scan: navigation buttons and the scan
        // scheduler enabled again, btnStop shown, btnStop2 and btnStop3 hidden.
        std::function<void()> returnToStartPage;
        // Put the removed and quarantined totals on the start page.
        std::function<void()> showTotals;
        // The Settings page's "Permanently remove all files when deleting" box as it
        // is shown right now.
        std::function<bool()> permanentEraseTicked;
        // Enable or disable btnScanResults.
        std::function<void(bool)> setScanResultsEnabled;
    };

    // settings: the applied settings ("Quarantine objects on removal"); totals: the
    // statistics the main window holds.
    RepairPage(ui::Panel& reportPage, ui::Panel& repairingPage, ReportTree& tree, SavedScan& savedScan,
                TQuarantinePage& quarantine, const SettingsRecord& settings, Statistics& totals,
                Callbacks callbacks);

    void btnRepairClick();
    // The last repair left files to be deleted at the next start of Windows.
    bool restartNeeded() const { return restartNeeded_; }
    void btnSaveLogClick();
    void btnFinishClick();

    pagelayout::PageButton btnRepair;
    pagelayout::Heading lblRepairHeading;
    ui::LogMemo RepairLog;
    pagelayout::PageButton btnSaveLog;
    pagelayout::PageButton btnFinish;

private:
    // The question at the end of a repair that left files for the next start.
    void offerRestart();
    HWND mainWindow() const;

    ReportTree& tree_;
    SavedScan& savedScan_;
    TQuarantinePage& quarantine_;
    const SettingsRecord& settings_;
    Statistics& totals_;
    Callbacks callbacks_;
    bool restartNeeded_ = false;
};
