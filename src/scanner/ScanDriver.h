#pragma once
// One scan from start to end: the start from Next (or the full-scan request), the
// phases, the walk of the drives or of the chosen folder, the registry search, the end
// sequence, the stop buttons and the scan clock.
#include <memory>
#include <string>

#include "components/RecurseDir.h"
#include "scanner/FileMatcher.h"
#include "scanner/RegistrySearch.h"
#include "scanner/ScanChoice.h"
#include "scanner/ScanEnvironment.h"
#include "scanner/ScanPhases.h"
#include "scanner/ScanProgress.h"
#include "scanner/ScanRecorder.h"
#include "scanner/ScanState.h"
#include "scanner/ScanningPage.h"
#include "scanner/WalkedFileCheck.h"
#include "ui/Panel.h"
#include "ui/Timer.h"

class ScanDriver {
public:
    static constexpr int scanNowPage = 0;
    static constexpr int scanningPage = 6;
    static constexpr int reportPage = 7;

    // The scan choice goes on the start page, the progress on the Scanning page.
    ScanDriver(ui::Panel& startPage, ui::Panel& progressPage, ScanEnvironment environment,
                ScanWindowHooks hooks);

    // Starts a scan with the current choice; returns when it has ended, walks and
    // registry search included.
    void btnNextClick();
    // Selects the full scan and starts it, as the "/full" switch and the monitor's
    // request do.
    void startFullScan() { startScan(true); }
    // Selects the full or the quick scan and starts it, as the weekly scheduler does.
    void startScan(bool fullScan);
    // Selects the custom scan of the folder and starts it, as Browse and Next do.
    void startFolderScan(const std::string& folder);
    // From the start of a scan until btnNextClick returns.
    bool scanInProgress() const { return scanInProgress_; }
    // The Scanning page's counters of the last scan.
    const ScanCounters& counters() const { return progress_.counters; }
    // Ends a running scan as Stop does, also during the registry search (where Stop lets
    // the scan end as a completed one): the window is about to close.
    void stopBeforeClose();
    // "Browse": selects the custom scan and asks for its folder.
    void lblSelectClick();
    // The one handler of the three buttons that share a place on the Scanning page;
    // which of them shows decides what a click does.
    void btnStop2Click();
    // After a scan: the navigation back on, Stop shown again, the start page (what the
    // Report page's Cancel and the ignoring of every finding lead to).
    void returnToStartPage() { afterScan(scanNowPage); }
    void TimeElapsedTimerTimer();
    void RecurseDirEnd();

    ScanChoice choice;
    ScanningPage scanning;
    ui::Timer TimeElapsedTimer;
    TRecurseDir RecurseDir;
    ScanState state;

private:
    // No stop was requested: Stop still shows.
    bool scanRunning() const { return scanning.btnStop.visible(); }
    bool windowBusy() const { return hooks_.windowBusy && hooks_.windowBusy(); }
    void setCustomScanFolder(const std::string& folder);
    // Everything of a scan after the monitor has been told to block processes.
    void runScan(bool quickScan, bool fullScan);
    void requestStop();
    void stopWalkAndShowEndButton();
    void afterScan(int page);
    void walkFixedDrives();
    void walkNextQueuedDrive();
    void EndSequence();

    ScanEnvironment environment_;
    ScanWindowHooks hooks_;
    FileMatcher matcher_;
    ScanProgress progress_;
    ScanRecorder recorder_;
    ScanPhases phases_;
    WalkedFileCheck walkedFiles_;
    RegistrySearcher registry_;
    bool scanInProgress_ = false;
    bool closeRequested_ = false;
};
