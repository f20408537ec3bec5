#include "scanner/ScanDriver.h"

#include "components/OnScopeExit.h"
#include "scanner/ElapsedTime.h"
#include "settings/SettingsFile.h"
#include "system/AccessGrants.h"
#include "system/FileSystemState.h"
#include "system/SystemQueries.h"
#include "ui/FileDialogs.h"
#include "ui/MessageBox.h"
#include "ui/MessageLoop.h"

ScanDriver::ScanDriver(ui::Panel& startPage, ui::Panel& progressPage, ScanEnvironment environment,
                         ScanWindowHooks hooks)
    : choice(startPage),
      scanning(progressPage),
      TimeElapsedTimer(500, false),
      environment_(std::move(environment)),
      hooks_(std::move(hooks)),
      matcher_(environment_.signatures),
      progress_(scanning),
      recorder_(environment_, progress_.counters),
      phases_(environment_, progress_, recorder_, matcher_, [this] { return scanRunning(); }),
      walkedFiles_(environment_, progress_, recorder_, matcher_),
      registry_(environment_, progress_, recorder_, state) {
    RecurseDir.Mask = "*.*";
    RecurseDir.RecurseSubDirs = true;
    // Every file once, the real system folder's included (TRecurseDir).
    RecurseDir.RealSystemFolder = true;
    RecurseDir.OnFileFound = [this](const std::string& fileName) { walkedFiles_.RecurseDirFileFound(fileName); };
    RecurseDir.OnEnd = [this] { RecurseDirEnd(); };
    TimeElapsedTimer.onTimer = [this] { TimeElapsedTimerTimer(); };
    choice.btnNext.onClick = [this] { btnNextClick(); };
    choice.lblSelect.onClick = [this] { lblSelectClick(); };
    for (ui::Button* button : {&scanning.btnStop, &scanning.btnStop2, &scanning.btnStop3})
        button->onClick = [this] { btnStop2Click(); };
}

void ScanDriver::setCustomScanFolder(const std::string& folder) {
    state.CustomScanFolder = folder;
    choice.edtScanFolder.setText(folder);
}

void ScanDriver::lblSelectClick() {
    choice.chkSelect.setChecked(true);
    ui::FileDialogOptions options;
    options.title = "Choose Path to Scan";
    options.initialDir = state.CustomScanFolder;
    if (const auto folder = ui::folderDialog(options))
        setCustomScanFolder(*folder);
}

void ScanDriver::startScan(bool fullScan) {
    if (windowBusy())
        return;
    (fullScan ? choice.chkComplete : choice.chkQuick).setChecked(true);
    btnNextClick();
}

void ScanDriver::startFolderScan(const std::string& folder) {
    if (windowBusy())
        return;
    choice.chkSelect.setChecked(true);
    setCustomScanFolder(folder);
    btnNextClick();
}

void ScanDriver::btnNextClick() {
    // One scan at a time, and none during a repair: a click or request that comes while
    // the window is busy is dropped.
    if (windowBusy())
        return;
    if (choice.chkSelect.checked() && state.CustomScanFolder.empty()) {
        ui::messageBox("Please choose a path to scan first.", "Warning", MB_OK | MB_ICONWARNING);
        return;
    }
    scanInProgress_ = true;
    closeRequested_ = false;
    const OnScopeExit returned([this] {
        scanInProgress_ = false;
        if (hooks_.scanReturned)
            hooks_.scanReturned();
    });
    const bool quickScan = choice.chkQuick.checked();
    const bool fullScan = choice.chkComplete.checked();
    hooks_.setBlockAllProcesses(true);
    try {
        runScan(quickScan, fullScan);
    } catch (...) {
        // The error goes on to the application's handler; the monitor must not go on
        // blocking every program started from now on.
        hooks_.setBlockAllProcesses(false);
        throw;
    }
}

void ScanDriver::runScan(bool quickScan, bool fullScan) {
    state.ScanStartTicks = GetTickCount();
    TimeElapsedTimer.setEnabled(true);
    scanning.lblTimeElapsed.setText("00:00:00");
    if (quickScan)
        setCustomScanFolder(sysops::windowsFolder());
    hooks_.setNavigationEnabled(false);
    ui::ProcessMessages();

    ++environment_.statistics.TotalScans;
    environment_.statistics.LastScanPerformed = currentDayCount();
    hooks_.showStatistics();

    hooks_.showPage(scanningPage);
    matcher_.readMasks();
    progress_.reset();
    state.StopRequested = false;
    if (closeRequested_) // while the scan was being set up
        stopBeforeClose();
    GrantVolumeInfoAccessAllDrives();
    hooks_.setTrayHint("Varnholt is scanning your computer...");
    scanning.Animate.play();
    recorder_.reset();

    if (quickScan || fullScan)
        phases_.run(quickScan);
    if (quickScan) {
        EndSequence();
    } else if (fullScan) {
        walkFixedDrives();
    } else {
        RecurseDir.Directory = state.CustomScanFolder;
        setCustomScanFolder("");
        RecurseDir.Execute();
    }
}

void ScanDriver::walkFixedDrives() {
    state.FullScanRunning = true;
    state.DriveQueue.clear();
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        if (IsFixedDrive(letter))
            state.DriveQueue.push_back(std::string(1, letter) + ":\\");
    if (state.DriveQueue.empty()) {
        // With no fixed drive there is nothing to walk; the scan goes on as if an
        // empty walk had ended, so the registry search and the end sequence still run.
        RecurseDirEnd();
        return;
    }
    walkNextQueuedDrive();
}

void ScanDriver::walkNextQueuedDrive() {
    RecurseDir.Directory = state.DriveQueue.front();
    state.DriveQueue.pop_front();
    RecurseDir.Execute();
}

void ScanDriver::RecurseDirEnd() {
    walkedFiles_.finishWalk();
    RecurseDir.RecurseSubDirs = true;
    progress_.flush();
    if (state.FullScanRunning && !state.DriveQueue.empty()) {
        // The next drive is walked from inside this notification, so a full scan nests
        // one walk per fixed drive.
        walkNextQueuedDrive();
        return;
    }
    state.FullScanRunning = false;
    registry_.RegistrySearch();
    EndSequence();
}

void ScanDriver::EndSequence() {
    // The clock stops with the scan, not when the user has read the closing message.
    TimeElapsedTimerTimer();
    TimeElapsedTimer.setEnabled(false);
    progress_.show("Scan Complete.");
    if (scanRunning()) {
        if (progress_.counters.objectsFound > 0) {
            scanning.showButtons(ScanningPage::Buttons::SomethingFound);
        } else {
            scanning.showButtons(ScanningPage::Buttons::NothingFound);
            ui::messageBox("Congratulations, no spyware was found on your computer!", "No Spyware",
                           MB_OK | MB_ICONINFORMATION);
        }
    }
    hooks_.clearSavedScan();
    scanning.btnStop.setEnabled(true);
    RecurseDir.Stopped = false;
    RevokeVolumeInfoAccessAllDrives();
    hooks_.setBlockAllProcesses(false);
    scanning.Animate.stop();
    hooks_.setTrayHint("Varnholt");
    hooks_.showStatistics();
}

void ScanDriver::requestStop() {
    state.StopRequested = true;
    if (state.DeepSearchRunning)
        return;  // the registry search ends at its next key; the scan then ends as usual
    stopWalkAndShowEndButton();
}

void ScanDriver::stopBeforeClose() {
    if (!scanInProgress_)
        return;
    closeRequested_ = true;
    state.StopRequested = true;
    stopWalkAndShowEndButton();
}

void ScanDriver::stopWalkAndShowEndButton() {
    RecurseDir.Stopped = true;
    walkedFiles_.stopWalk();
    scanning.btnStop.setEnabled(false);
    scanning.showButtons(progress_.counters.objectsFound > 0 ? ScanningPage::Buttons::SomethingFound
                                                              : ScanningPage::Buttons::NothingFound);
}

void ScanDriver::afterScan(int page) {
    hooks_.setNavigationEnabled(true);
    scanning.showButtons(ScanningPage::Buttons::Stop);
    hooks_.showPage(page);
}

void ScanDriver::btnStop2Click() {
    if (scanning.btnStop.visible())
        requestStop();
    else if (scanning.btnStop2.visible())
        afterScan(scanNowPage);
    else if (scanning.btnStop3.visible())
        afterScan(reportPage);
}

void ScanDriver::TimeElapsedTimerTimer() {
    scanning.lblTimeElapsed.setText(ElapsedTimeText(GetTickCount() - state.ScanStartTicks));
}
