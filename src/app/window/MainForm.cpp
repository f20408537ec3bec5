#include "app/window/MainForm.h"

#include "components/ProgramFolder.h"
#include "findings/PlaceholderFoldersWin32.h"
#include "look/Artwork.h"
#include "look/Palette.h"
#include "look/SplashForm.h"
#include "protection/ActiveMonitorProgram.h"
#include "protection/BootScan.h"
#include "protection/MonitorRegistry.h"
#include "remediation/Quarantine/QuarantineDisk.h"
#include "settings/IniFile.h"
#include "settings/SettingsFile.h"
#include "settings/UpdateServer.h"
#include "signatures/DatabaseSettings.h"
#include "signatures/SignatureLoader.h"
#include "system/Privileges.h"
#include "system/SystemTools.h"
#include "update/DatabaseDownloadCheck.h"
#include "update/PublisherKey.h"

#include <iterator>
#include <utility>

namespace {

using artwork::NavigationIcon;
using ui::Rect;

constexpr int clientWidth = 804;
constexpr int clientHeight = 602;
constexpr int navigationX = 2;

using Page = TKestrumMainForm::Page;

// The notebook's pages: each page's name, and the title it writes to lblStatus (nullptr
// leaves the title as it is).
struct PageEntry {
    Page page;
    const char* name;
    const char* title;
};

constexpr PageEntry pageTable[] = {
    {TKestrumMainForm::ScanNowPage, "ScanNow", "Scan Your Computer"},
    {TKestrumMainForm::ActiveMonitoringPage, "ActiveMonitoring", "Active Monitor"},
    {TKestrumMainForm::SettingsPage, "Settings", "Settings"},
    {TKestrumMainForm::QuarantinePage, "Quarantine", "Quarantined Objects"},
    {TKestrumMainForm::IgnoreListPage, "IgnoreList", "Ignored Objects"},
    {TKestrumMainForm::DetailsPage, "Details", "Database Information"},
    {TKestrumMainForm::ScanningPage, "Scanning", "Scan Your Computer"},
    {TKestrumMainForm::ReportPage, "Report", nullptr},
    {TKestrumMainForm::RepairingPage, "Repairing", "Scan Your Computer"},
    {TKestrumMainForm::AboutPage, "About", "About"},
    {TKestrumMainForm::UpdatePage, "Update", nullptr},
    {TKestrumMainForm::AdvancedWorkshopPage, "Advanced Workshop", "Advanced Features"},
};

constexpr bool pagesInTableOrder() {
    if (std::size(pageTable) != TKestrumMainForm::PageCount)
        return false;
    for (std::size_t i = 0; i < std::size(pageTable); ++i)
        if (static_cast<std::size_t>(pageTable[i].page) != i)
            return false;
    return true;
}
static_assert(pagesInTableOrder(), "one row per page, in the order of the Page enum");

std::vector<std::string> pageNames() {
    std::vector<std::string> names;
    for (const PageEntry& entry : pageTable)
        names.emplace_back(entry.name);
    return names;
}

int navigationY(int row) { return 100 + row * artwork::navigationHeight; }

HICON applicationIcon() { return LoadIconA(GetModuleHandleA(nullptr), "MAINICON"); }

} // namespace

TKestrumMainForm::TKestrumMainForm(CommandLine commandLine, ApplicationWindow& application,
                                   const AdvancedFormSetup& workshopSetup, WindowStart start)
    : Form({.className = "TKestrumMainForm",
            .caption = "KestrumMainForm",
            .name = "KestrumMainForm",
            .clientWidth = clientWidth,
            .clientHeight = clientHeight,
            .style = ui::borderlessStyle,
            .centred = true,
            .color = palette::columnBack,
            .owner = application.hwnd(),
            .icon = applicationIcon()}),
      commandLine_(std::move(commandLine)),
      application_(application),
      start_(start),
      Shape1(*this, "Shape1", Rect{0, 0, clientWidth, clientHeight}, std::nullopt, palette::navy, 2),
      Image2(*this, "Image2", Rect{2, 2, artwork::headerWidth, artwork::headerHeight}, artwork::header()),
      HeaderImg(*this, "HeaderImg", Rect{2, 70, artwork::headerWidth, artwork::bandHeight}, artwork::headerBand()),
      btnMinimize(*this, "btnMinimize", "", Rect{728, 6, 30, 22},
                  artwork::captionButton(artwork::CaptionGlyph::Minimize, 728 - 2, 6 - 2, 30, 22)),
      btnClose(*this, "btnClose", "", Rect{763, 6, 30, 22},
               artwork::captionButton(artwork::CaptionGlyph::Close, 763 - 2, 6 - 2, 30, 22)),
      lblStatus(*this, "lblStatus", "Welcome Screen", Rect{390, 46, 400, 18}, ui::Alignment::Right),
      btnScan(*this, "btnScan", "", Rect{navigationX, navigationY(0), artwork::navigationWidth, artwork::navigationHeight},
              artwork::navigationButton(NavigationIcon::Scan, "Scan Your Computer")),
      btnQuarantinedObjects(*this, "btnQuarantinedObjects", "",
                            Rect{navigationX, navigationY(1), artwork::navigationWidth, artwork::navigationHeight},
                            artwork::navigationButton(NavigationIcon::Quarantine, "Quarantined Objects")),
      btnActiveMonitor(*this, "btnActiveMonitor", "",
                       Rect{navigationX, navigationY(2), artwork::navigationWidth, artwork::navigationHeight},
                       artwork::navigationButton(NavigationIcon::Monitor, "Active Monitor")),
      btnViewIgnoredObjects(*this, "btnViewIgnoredObjects", "",
                            Rect{navigationX, navigationY(3), artwork::navigationWidth, artwork::navigationHeight},
                            artwork::navigationButton(NavigationIcon::Ignored, "Ignored Objects")),
      btnSettings(*this, "btnSettings", "",
                  Rect{navigationX, navigationY(4), artwork::navigationWidth, artwork::navigationHeight},
                  artwork::navigationButton(NavigationIcon::Settings, "Settings")),
      btnAdvancedWorkshop(*this, "btnAdvancedWorkshop", "",
                          Rect{navigationX, navigationY(5), artwork::navigationWidth, artwork::navigationHeight},
                          artwork::navigationButton(NavigationIcon::Workshop, "Advanced Workshop")),
      btnLiveUpdate(*this, "btnLiveUpdate", "",
                    Rect{navigationX, navigationY(6), artwork::navigationWidth, artwork::navigationHeight},
                    artwork::navigationButton(NavigationIcon::Update, "Live Update")),
      btnHelp(*this, "btnHelp", "",
              Rect{navigationX, navigationY(7), artwork::navigationWidth, artwork::navigationHeight},
              artwork::navigationButton(NavigationIcon::Help, "Help and Support")),
      imgColumnFooter(*this, "imgColumnFooter",
                      Rect{navigationX, navigationY(8), artwork::navigationWidth, clientHeight - 2 - navigationY(8)},
                      artwork::columnFooter(artwork::navigationWidth, clientHeight - 2 - navigationY(8))),
      Notebook(*this, "Notebook", Rect{202, 100, 600, 501}, pageNames()),
      Timer1(1000, true),
      TrayIcon(nullptr, "Varnholt"),
      statisticsPanel_(page(ScanNowPage), statistics_),
      settingsPage_(page(SettingsPage), settings_, ScheduleTimer),
      aboutPage_(page(AboutPage)),
      updatePage_(page(UpdatePage),
                  {.serverAddress = [] { return updateServerAddress(IniFile(SettingsFileName())); },
                   .isSignatureDatabase =
                       [](std::string fileBytes) {
                           return isSignatureDatabase(std::move(fileBytes),
                                                      readDatabaseKeys(IniFile(SettingsFileName())));
                       },
                   .publisherKey = [] { return PublisherKeyOf(SettingsFileName()); }}),
      quarantinePage_(page(QuarantinePage), currentQuarantineLayout(), statistics_, [this] { ShowStatistics(); }),
      quarantineShortcut_(page(ScanNowPage), [this] { imgOpenQuarantineClick(); }),
      detailsPage_(page(DetailsPage)),
      databaseStatus_(page(ScanNowPage)),
      reportPage_(page(ReportPage), page(ScanNowPage), signatures_, ProgramFolder(),
                  SettingsFileName(),
                  {.returnToStartPage = [this] { backToStartPage(); },
                   .showReportPage = [this] { showPage(ReportPage); },
                   .ignoreSelected = [this] { ignoreListPage_.btnIgnoreSelectedClick(); }}),
      ignoreListPage_(page(IgnoreListPage), reportPage_.tree, ignoreLists_, ProgramFolder() + "Ignore.ini",
                      {.returnToStartPage = [this] { backToStartPage(); }}),
      repairPage_(page(ReportPage), page(RepairingPage), reportPage_.tree, reportPage_.savedScan, quarantinePage_,
                  settings_, statistics_,
                  {.setRepairing =
                       [this](bool repairing) {
                           // The real-time monitor lets the repair's own changes through.
                           SetBlockAllProcesses(repairing);
                           setActivity(repairing ? Activity::Repairing : Activity::Idle);
                       },
                   .showRepairingPage = [this] { showPage(RepairingPage); },
                   .returnToStartPage = [this] { backToStartPage(); },
                   .showTotals = [this] { ShowStatistics(); },
                   .permanentEraseTicked = [this] { return settingsPage_.chkPermanentErase.checked(); },
                   .setScanResultsEnabled = [this](bool enabled) { reportPage_.btnScanResults.setEnabled(enabled); }}),
      scanDriver_(page(ScanNowPage), page(ScanningPage), scanEnvironment(), scanWindowHooks()),
      monitorControl_(page(ScanNowPage), page(ActiveMonitoringPage)),
      killBitSwitch_(settingsPage_.chkAutoKillActiveX, signatures_.MaliciousActiveX),
      messengerSwitch_(settingsPage_.chkBlockIP2IP),
      scanScheduler_(ScheduleTimer,
                     {settingsPage_.chkScheduledScans, settingsPage_.comboDay, settingsPage_.comboHour,
                      settingsPage_.comboMin, settingsPage_.comboPerform},
                     [this](bool fullScan) { startScan(fullScan); }, [this] { return idle(); }),
      processManager_(page(ActiveMonitoringPage), ProcessManager::ButtonLook::Pictures,
                      {.title = "Save", .filter = "Text files (*.txt)|*.txt"}),
      panelAdvancedWorkshop(page(AdvancedWorkshopPage), "panelAdvancedWorkshop", Rect{0, 0, 600, 501},
                            palette::white) {
    // The window's top as a picture behind everything, so that labels over the header
    // (lblStatus) are drawn on it.
    setBackgroundPicture(artwork::windowTop(clientWidth, 100));
    shellOpen = [](const std::string& target) {
        ShellExecuteA(nullptr, "open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    };
    previousExceptionHandler_ = ui::setExceptionHandler([this](const std::exception& error) { AppEventsException(error); });
    wireControls();
    try {
        FormCreate(workshopSetup);
    } catch (...) {
        // No window is left to handle errors.
        ui::setExceptionHandler(previousExceptionHandler_);
        throw;
    }
}

TKestrumMainForm::~TKestrumMainForm() {
    // Destroyed here, while every member still exists, so that FormDestroy can use them.
    if (hwnd())
        DestroyWindow(hwnd());
    ui::setExceptionHandler(previousExceptionHandler_);
}

void TKestrumMainForm::wireControls() {
    if (monitorControl_.pageDisplayShown())
        processManager_.reserveBottom(MonitorControl::pageDisplayHeight);
    databaseStatus_.onDetailsClick = [this] { lblDetailsClick(); };
    if (start_ == WindowStart::ByUser)
        settingsPage_.applyActiveMonitor = followActiveMonitorSetting;
    lblStatus.setFont({"Verdana", 10, true});
    lblStatus.setFontColor(palette::white);
    lblStatus.setWordWrap(false);
    lblStatus.setVisible(false);
    btnClose.setHint("Close");
    btnMinimize.setHint("Minimize");
    btnClose.onClick = [this] { close(); };
    btnMinimize.onClick = [this] { minimizeApplication(); };
    btnScan.onClick = [this] { btnScanClick(); };
    btnQuarantinedObjects.onClick = [this] { btnQuarantinedObjectsClick(); };
    btnActiveMonitor.onClick = [this] { btnActiveMonitorClick(); };
    btnViewIgnoredObjects.onClick = [this] { btnViewIgnoredObjectsClick(); };
    btnSettings.onClick = [this] { btnSettingsClick(); };
    btnAdvancedWorkshop.onClick = [this] { btnAdvancedWorkshopClick(); };
    btnLiveUpdate.onClick = [this] { btnLiveUpdateClick(); };
    btnHelp.onClick = [this] { btnHelpClick(); };
    // No navigation button leads to the About page: the product name below them does.
    imgColumnFooter.setCursor(LoadCursor(nullptr, IDC_HAND));
    imgColumnFooter.onClick = [this] { showPage(AboutPage); };
    Image2.onMouseDown = [this](ui::MouseButton button, POINT at) { Image2MouseDown(button, at); };
    Image2.onMouseMove = [this](POINT at) { Image2MouseMove(at); };
    Image2.onMouseUp = [this](ui::MouseButton button, POINT at) { Image2MouseUp(button, at); };
    Notebook.onPageChanged = [this] { NotebookPageChanged(); };
    Timer1.onTimer = [this] { Timer1Timer(); };
    TrayIcon.onClick = [this] { TrayIconClick(); };
    application_.onMinimizeRequest = [this] { minimizeApplication(); };
    application_.onRestored = [this] {
        show();
        AppEventsRestore();
    };
    application_.onCloseRequest = [this] { close(); };
    application_.onActivated = [this] {
        if (IsWindowVisible(hwnd()))
            SetActiveWindow(hwnd());
    };
    wirePopupBlocker();
}

// The workshop's repairs keep their backups as sets of this window's Quarantine page.
WorkshopQuarantine TKestrumMainForm::workshopQuarantine() {
    return {quarantinePage_.layout(),
            [this](const std::string& stamp, const BackupSet& set) {
                IniFile index(quarantinePage_.layout().indexFile());
                const bool written = quarantinePage_.WriteBackupSet(stamp, set, index);
                quarantinePage_.ShowQuarantineCount();
                return written;
            },
            [this](std::size_t lines) {
                statistics_.ObjectsQuarantined += static_cast<int>(lines);
                ShowStatistics();
            },
            [this](const RestoreScope& scope) { quarantinePage_.setRestoreScope(scope); }};
}

void TKestrumMainForm::FormCreate(const AdvancedFormSetup& workshopSetup) {
    EnableStartupPrivileges();
    ReadUserProfiles(placeholderFolders_);
    settingsPage_.LoadSettings();
    settingsPage_.ShowSettings();
    try {
        // The real-time monitor lets the workshop's own changes through, as the repair's.
        advancedForm_ = embedAdvancedWorkshop(settings_, hwnd(), panelAdvancedWorkshop, workshopQuarantine(),
                                              [](bool changing) { SetBlockAllProcesses(changing); }, workshopSetup);
    } catch (...) {
        // The workshop's page stays empty.
    }
    StartupInProgress = true;
    showPage(ScanNowPage);
    TrayIcon.setIcon(applicationIcon());
    FormStorage.setFile(SettingsFileName());
    FormStorage.storeCheckBox("chkAutoStartMonitor.Checked", monitorControl_.chkAutoStartMonitor);
    try {
        statisticsPanel_.ReadStatistics();
    } catch (...) {
        // The labels keep "0" and "Never".
    }
    loadSignatures();
    try {
        ignoreListPage_.LoadIgnoreList();
    } catch (...) {
        // The page stays empty.
    }
    try {
        quarantinePage_.LoadQuarantineList();
    } catch (...) {
        // The page stays empty.
    }
    // Loading leaves much memory touched once and never again.
    if (GetVersion() < 0x80000000)
        SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
}

void TKestrumMainForm::showFirstTime() {
    FormStorage.restore(hwnd());
    show();
    shown_ = true;
    runFirstShowSteps();
}

void TKestrumMainForm::runFirstShowSteps() {
    if (!std::exchange(firstShowDone_, true))
        FormShow();
}

void TKestrumMainForm::FormShow() {
    ignoreListPage_.updateButtons();
    RestartExplorerOnExit = false;
    if (UndoBootScanShell(commandLine_.whole))
        RestartExplorerOnExit = true;
    ReadPlaceholderFolders(placeholderFolders_);
    if (start_ == WindowStart::ByUser)
        monitorControl_.FormShow();
    StartupInProgress = false;
    // The boot-time scan runs as the shell: there is no task bar and no tray to come
    // back from, so its window stays in front ("/scanboot" alone would count as the
    // Run entry's one argument).
    if (commandLine_.completesBootScan())
        return;
    if (commandLine_.minimisesApplication())
        minimizeApplication();
    if (commandLine_.minimisesTaskbarWindow())
        application_.minimize();
}

void TKestrumMainForm::NotebookPageChanged() {
    settingsPage_.ShowSettings();
    const int index = Notebook.activePage();
    if (index == ReportPage)
        reportPage_.pageShown();
    if (index >= 0 && index < PageCount && pageTable[index].title) {
        lblStatus.setText(pageTable[index].title);
        lblStatus.setVisible(true);
    }
}

void TKestrumMainForm::FormDestroy() {
    try {
        // A window that was never shown (a run from the command line) has no place to keep.
        if (shown_)
            FormStorage.save(hwnd(), application_.minimized() || !IsWindowVisible(application_.hwnd()));
        statisticsPanel_.WriteStatistics();
    } catch (...) {
        // Statistics fail silently.
    }
    TrayIcon.setActive(false);
    if (RestartExplorerOnExit)
        startExplorer();
}

ScanEnvironment TKestrumMainForm::scanEnvironment() {
    return {signatures_, virusPatterns_, reportPage_.tree, ignoreLists_, statistics_, placeholderFolders_,
            {.chkDeepScanReg = [this] { return settingsPage_.chkDeepScanReg.checked(); },
             .chkSkipNonEXE = [this] { return settingsPage_.chkSkipNonEXE.checked(); },
             .chkEnableVirusScanner = [this] { return settingsPage_.chkEnableVirusScanner.checked(); },
             .chkFullReport = [this] { return settingsPage_.chkFullReport.checked(); }},
            [this](const std::string& threat, const std::string& findingText) {
                if (onIgnoredFinding)
                    onIgnoredFinding(threat, findingText);
            }};
}

ScanWindowHooks TKestrumMainForm::scanWindowHooks() {
    startFullScan = [this] { scanDriver_.startFullScan(); };
    returnToStartPage = [this] { scanDriver_.returnToStartPage(); };
    return {.showPage = [this](int index) { showPage(index); },
            .windowBusy = [this] { return !idle(); },
            .setNavigationEnabled =
                [this](bool enabled) { setActivity(enabled ? Activity::Idle : Activity::Scanning); },
            .scanReturned = [this] { closeIfDeferred(); },
            .showStatistics = [this] { ShowStatistics(); },
            .setTrayHint = [this](const std::string& hint) { TrayIcon.setHint(hint); },
            .setBlockAllProcesses = [](bool block) { SetBlockAllProcesses(block); },
            .clearSavedScan = [this] { reportPage_.savedScan.ClearSavedScan(); }};
}

// While the window is busy no other page can be reached and the weekly scan waits; back
// to idle, the scheduler's timer follows its check box again. A close that waited for a
// repair comes now.
void TKestrumMainForm::setActivity(Activity activity) {
    const bool repairEnded = activity_ == Activity::Repairing && activity == Activity::Idle;
    activity_ = activity;
    for (ui::ImageButton* button : {&btnScan, &btnQuarantinedObjects, &btnActiveMonitor, &btnViewIgnoredObjects,
                                    &btnSettings, &btnAdvancedWorkshop, &btnLiveUpdate})
        button->setEnabled(idle());
    scanScheduler_.chkScheduledScansClick();
    if (repairEnded)
        closeIfDeferred();
}

void TKestrumMainForm::startScan(bool fullScan) {
    if (!idle())
        return;
    showPage(ScanNowPage);
    scanDriver_.startScan(fullScan);
}

bool TKestrumMainForm::deferClose() {
    if (activity_ == Activity::Repairing) {
        closeDeferred_ = true;
        return true;
    }
    if (scanDriver_.scanInProgress()) {
        closeDeferred_ = true;
        scanDriver_.stopBeforeClose();
        return true;
    }
    return false;
}

// Posted, so that the window goes once the scan or repair has left the stack.
void TKestrumMainForm::closeIfDeferred() {
    if (std::exchange(closeDeferred_, false))
        PostMessageA(hwnd(), WM_CLOSE, 0, 0);
}

// The virus patterns, then the signature database, behind the splash window. Neither
// failure ends the program: page 0 tells what could not be loaded.
void TKestrumMainForm::loadSignatures() {
    TSplashForm splash;
    splash.showNow();
    SignatureLoader loader(detailsPage_, databaseStatus_, &splash, [this](bool enabled) { setEnabled(enabled); });
    splash.setStatus("Loading virus database...");
    loader.buildVirusPatterns(virusPatterns_);
    splash.setStatus("Loading spyware database...");
    loader.loadDatabase(signatures_, virusPatterns_.VirusNames.size());
}

void TKestrumMainForm::backToStartPage() {
    if (returnToStartPage)
        returnToStartPage();
    else
        showPage(ScanNowPage);
}

// The help page in the program folder works without a network; a support page set in
// the settings is opened instead.
void TKestrumMainForm::btnHelpClick() {
    const std::string address = supportPageAddress(IniFile(SettingsFileName()));
    shellOpen(address.empty() ? ProgramFolder() + helpPageFileName : address);
}

void TKestrumMainForm::startExplorer() { shellOpen(SystemToolPath("explorer.exe")); }
