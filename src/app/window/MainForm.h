#pragma once
// TKestrumMainForm, the program's main window: the borderless frame with its header,
// the navigation column and the notebook of twelve pages, and the owner of the
// long-lived state of a run (settings, statistics).
//
// Other parts attach here without the window knowing them: each gets the page panel
// it fills (page(index)), references to the state it needs (settings(), statistics(),
// the Settings page's controls) and callbacks for what it asks of the window
// (showPage, ShowStatistics, startFullScan). Their objects are members of this class,
// made in FormCreate's order; see the member list below.
#include <functional>
#include <string>

#include "app/pages/AboutPage.h"
#include "app/pages/SettingsPage.h"
#include "app/pages/StatisticsPanel.h"
#include "components/CommandLine.h"
#include "app/window/ApplicationWindow.h"
#include "app/window/FormPlacement.h"
#include "findings/Placeholders.h"
#include "findings/ReportPage.h"
#include "protection/HardeningSettings.h"
#include "protection/MonitorControl.h"
#include "protection/PopupBlocker/IESniffer.h"
#include "protection/ScanScheduler.h"
#include "remediation/IgnoreListPage.h"
#include "remediation/IgnoreLists.h"
#include "remediation/Quarantine/QuarantinePage.h"
#include "remediation/Quarantine/QuarantineShortcut.h"
#include "remediation/Repair/RepairPage.h"
#include "scanner/ScanDriver.h"
#include "settings/SettingsRecord.h"
#include "settings/Statistics.h"
#include "signatures/DatabaseDetailsPage.h"
#include "signatures/DatabaseStatus.h"
#include "signatures/SignatureArrays.h"
#include "signatures/VirusPatterns.h"
#include "ui/Exceptions.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/ImageButton.h"
#include "ui/Label.h"
#include "ui/Notebook.h"
#include "ui/Panel.h"
#include "ui/Shape.h"
#include "ui/Timer.h"
#include "ui/TrayIcon.h"
#include "update/LiveUpdatePage.h"
#include "workshop/AdvancedWorkshop.h"
#include "workshop/ProcessManager.h"

// Who made the window: the user, or a scan from the command line, which leaves the
// Active Monitor programs as they are (applying the settings neither starts nor stops
// the monitor, the first show starts no active monitoring).
enum class WindowStart { ByUser, ByCommandLine };

class TKestrumMainForm : public ui::Form {
public:
    enum Page {
        ScanNowPage, ActiveMonitoringPage, SettingsPage, QuarantinePage, IgnoreListPage, DetailsPage,
        ScanningPage, ReportPage, RepairingPage, AboutPage, UpdatePage, AdvancedWorkshopPage, PageCount
    };

    // workshopSetup: what the embedded Advanced Workshop works on; unset, this computer.
    TKestrumMainForm(CommandLine commandLine, ApplicationWindow& application,
                     const AdvancedFormSetup& workshopSetup = {}, WindowStart start = WindowStart::ByUser);
    ~TKestrumMainForm() override;

    // Shows the window for the first time and runs the first-show steps (FormShow).
    void showFirstTime();
    // The first-show steps alone (the folder values of the placeholders among them), for
    // a window that a quiet run never shows.
    void runFirstShowSteps();

    // --- for the parts that attach to the window ---
    ui::Panel& page(int index) { return Notebook.page(index); }
    void showPage(int index) { Notebook.setActivePage(index); }
    int activePage() const { return Notebook.activePage(); }
    SettingsRecord& settings() { return settings_; }
    TSettingsPage& settingsPage() { return settingsPage_; }
    Statistics& statistics() { return statistics_; }
    // The statistics labels of page 0 after the record changed.
    void ShowStatistics() { statisticsPanel_.ShowStatistics(); }
    FormPlacement& formPlacement() { return FormStorage; }
    ui::Timer& scheduleTimer() { return ScheduleTimer; }
    // Timer1: the "/full" (full scan) and "/scanboot" (quick scan) starts wait on it for
    // the end of the first show.
    const ui::Timer& fullScanTimer() const { return Timer1; }
    // The scan shows its progress in the icon's hint.
    ui::TrayIcon& trayIcon() { return TrayIcon; }
    const CommandLine& commandLine() const { return commandLine_; }
    // The popup blocker's browser-window watcher.
    TIESniffer& ieSniffer() { return IESniffer; }

    // Set by the scan driver: select the full-scan choice and start the scan as its Next
    // button does. "/full" (Timer1) and message $0401 call it.
    std::function<void()> startFullScan;
    // The weekly scheduler's and the boot-time scan's start: the start page, chkComplete
    // (full) or chkQuick ticked, and the scan started as its Next button does.
    void startScan(bool fullScan);
    // The window is busy from the start of a scan until its results are left, and for the
    // whole of a repair. Busy, it starts no scan (Next, "/full", $0401, the scheduler),
    // its navigation buttons are off and the scheduler's timer waits.
    bool idle() const { return activity_ == Activity::Idle; }
    // The weekly scheduler (tests set its clock).
    ScanScheduler& scanScheduler() { return scanScheduler_; }
    // Opens a file or address with the shell (verb "open"): the help page, Explorer at
    // the end of a boot-time scan. Tests record what it is asked instead.
    std::function<void(const std::string& target)> shellOpen;
    // Set by the scan driver: back to page 0 as its btnStop2 does after a scan (Cancel
    // on the Report page, ignoring the last findings). Unset, only page 0 is shown.
    std::function<void()> returnToStartPage;

    // The signature arrays, filled once by the loader; the results tree with its saved
    // scan; the ignore lists; the folder values of the path placeholders.
    SignatureArrays& signatures() { return signatures_; }
    VirusPatterns& virusPatterns() { return virusPatterns_; }
    ReportTree& reportTree() { return reportPage_.tree; }
    SavedScan& savedScan() { return reportPage_.savedScan; }
    IgnoreLists& ignoreLists() { return ignoreLists_; }
    const PlaceholderFolders& placeholderFolders() const { return placeholderFolders_; }

    // --- for a run from the command line, which drives the pages as a user would ---
    ScanDriver& scanDriver() { return scanDriver_; }
    TReportPage& reportPage() { return reportPage_; }
    RepairPage& repairPage() { return repairPage_; }
    LiveUpdatePage& updatePage() { return updatePage_; }
    const DatabaseStatus& databaseStatus() const { return databaseStatus_; }
    // The embedded Advanced Workshop; null when it could not be made.
    TAdvancedForm* advancedWorkshop() { return advancedForm_.get(); }
    // Told of every match the scan skips as ignored (threat, finding text).
    std::function<void(const std::string& threat, const std::string& findingText)> onIgnoredFinding;

    // --- navigation ---
    void btnScanClick() { showPage(ScanNowPage); }
    void btnQuarantinedObjectsClick() { showPage(QuarantinePage); }
    void btnActiveMonitorClick() {
        showPage(ActiveMonitoringPage);
        processManager_.btnRefreshClick();
    }
    void btnViewIgnoredObjectsClick() { showPage(IgnoreListPage); }
    void btnSettingsClick() { showPage(SettingsPage); }
    void btnAdvancedWorkshopClick() { showPage(AdvancedWorkshopPage); }
    void btnLiveUpdateClick() { showPage(UpdatePage); }
    void btnHelpClick();
    void imgOpenQuarantineClick() { showPage(QuarantinePage); }
    void lblDetailsClick() { showPage(DetailsPage); }
    void StatusBtnClick() { showPage(ScanNowPage); }

    // Flags of the run.
    bool StartupInProgress = false;
    bool RestartExplorerOnExit = false;

protected:
    std::optional<LRESULT> handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    enum class Activity { Idle, Scanning, Repairing };
    void setActivity(Activity activity);
    // Closing waits for what must not be left half done: a running scan is stopped
    // first, a repair ends first; the window closes when either has returned.
    bool deferClose();
    void closeIfDeferred();

    void FormCreate(const AdvancedFormSetup& workshopSetup);
    WorkshopQuarantine workshopQuarantine();
    void FormShow();
    void FormDestroy();
    void NotebookPageChanged();
    void Timer1Timer();
    void requestFullScan();
    void minimizeApplication();
    void AppEventsMinimize();
    void AppEventsRestore();
    void TrayIconClick();
    void AppEventsException(const std::exception& error);
    void startExplorer();
    void backToStartPage();
    void loadSignatures();
    ScanEnvironment scanEnvironment();
    ScanWindowHooks scanWindowHooks();
    void wireControls();
    void Image2MouseDown(ui::MouseButton button, POINT at);
    void Image2MouseMove(POINT at);
    void Image2MouseUp(ui::MouseButton button, POINT at);
    void dragTo(POINT at);
    void wirePopupBlocker();
    void IESnifferWBNewWindow2(TIESniffer& Sender, const std::string& URL, IWebBrowser2* Browser, IDispatch*& pDisp,
                               bool& Cancel);
    void IESnifferWBDocumentComplete(TIESniffer& Sender, const std::string& URL, IWebBrowser2* Browser,
                                     IDispatch* pDisp, const std::string& NewURL);

    CommandLine commandLine_;
    ApplicationWindow& application_;
    SettingsRecord settings_;
    Statistics statistics_;
    WindowStart start_;
    bool firstShowDone_ = false;
    bool shown_ = false;
    Activity activity_ = Activity::Idle;
    bool closeDeferred_ = false;
    bool Dragging = false;
    POINT dragStart_{};
    RECT dragWindow_{};
    ui::ExceptionHandler previousExceptionHandler_;

    // The frame, in the order they lie over one another.
    ui::Shape Shape1;
    ui::Image Image2;
    ui::Image HeaderImg;
    ui::ImageButton btnMinimize;
    ui::ImageButton btnClose;
    ui::Label lblStatus;

public:
    ui::ImageButton btnScan;
    ui::ImageButton btnQuarantinedObjects;
    ui::ImageButton btnActiveMonitor;
    ui::ImageButton btnViewIgnoredObjects;
    ui::ImageButton btnSettings;
    ui::ImageButton btnAdvancedWorkshop;
    ui::ImageButton btnLiveUpdate;
    ui::ImageButton btnHelp;

private:
    ui::Image imgColumnFooter;
    ui::Notebook Notebook;
    ui::Timer Timer1;
    ui::Timer ScheduleTimer;
    ui::TrayIcon TrayIcon;
    FormPlacement FormStorage;

    // The pages' contents, each made on its page.
    StatisticsPanel statisticsPanel_;
    TSettingsPage settingsPage_;
    TAboutPage aboutPage_;
    LiveUpdatePage updatePage_;
    TQuarantinePage quarantinePage_;
    QuarantineShortcut quarantineShortcut_;
    SignatureArrays signatures_;
    VirusPatterns virusPatterns_;
    // The Details page and the database status on page 0, filled by loadSignatures.
    DatabaseDetailsPage detailsPage_;
    DatabaseStatus databaseStatus_;
    PlaceholderFolders placeholderFolders_;
    IgnoreLists ignoreLists_;
    TReportPage reportPage_;
    TIgnoreListPage ignoreListPage_;
    RepairPage repairPage_;
    ScanDriver scanDriver_;
    // Protection: the monitor display on pages 0 and 1, the kill-bit and messenger boxes
    // of the Settings page and the weekly scheduler on ScheduleTimer.
    MonitorControl monitorControl_;
    KillBitSwitch killBitSwitch_;
    MessengerSwitch messengerSwitch_;
    ScanScheduler scanScheduler_;
    // The popup blocker, watching the browser windows while this window exists; made
    // after the Settings page, whose chkPopupBlocker its handlers read.
    TIESniffer IESniffer;
    // The process manager of the "ActiveMonitoring" page, over the monitor's controls.
    ProcessManager processManager_;

public:
    ui::Panel panelAdvancedWorkshop;

private:
    // Made once at creation and embedded in panelAdvancedWorkshop; empty when that failed.
    AdvancedFormOwner advancedForm_;
};
