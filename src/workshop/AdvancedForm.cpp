#include "workshop/AdvancedForm.h"

#include "components/OnScopeExit.h"
#include "components/WindowsFamily.h"
#include "system/SystemQueries.h"
#include "system/SystemTools.h"
#include "ui/MessageBox.h"
#include "workshop/ConfigurationTexts.h"
#include "workshop/HostsLines.h"
#include "workshop/ShellActions.h"
#include "workshop/WorkshopPictures.h"

namespace {

constexpr int clientWidth = 600;
constexpr int clientHeight = 547;
// The smallest client area, not the smallest window: the WM_GETMINMAXINFO answer adds the frame.
constexpr int minimumWidth = 600;
constexpr int minimumHeight = 450;
constexpr int bannerHeight = 50;
constexpr int buttonWidth = 112;
constexpr int buttonHeight = 32;
constexpr int buttonGap = 10;  // between the notebook and the buttons

// Must keep the order of the enumeration Page, whose values pick the notebook's pages.
const std::vector<std::string> pageNames = {"Scan", "Process", "Hosts", "Configuration"};

// What the banner, the gap, the button row and a margin of 6 under it leave: 547 - 50 - 10 - 32 -
// 6 = 449.
int notebookHeight(int height) { return height - bannerHeight - buttonGap - buttonHeight - 6; }

// Buttons start 117 pixels apart, so button 4 spans x = 474 to 586 and fits the minimum width of
// 600. For a height of 547 the row lies at y = 50 + 449 + 10 = 509.
ui::Rect buttonPlace(int index, int height) {
    return {6 + index * (buttonWidth + 5), bannerHeight + notebookHeight(height) + buttonGap, buttonWidth,
            buttonHeight};
}

struct PageButton {
    ToolGlyph glyph;
    const char* label;
};
// In the order of the buttons from left to right, which is not that of the pages: Winsock has no
// page, so the options button is number 4 while ConfigurationPage is 3.
constexpr PageButton pageButtons[] = {
    {ToolGlyph::Scan, "Scan"}, {ToolGlyph::Process, "Processes"}, {ToolGlyph::Hosts, "Hosts file"},
    {ToolGlyph::Winsock, "Winsock"}, {ToolGlyph::Configuration, "Options"}};

ui::ButtonPictures pictures(int index, bool down = false) {
    return toolButtonPictures(pageButtons[index].glyph, pageButtons[index].label, buttonWidth, buttonHeight, down);
}

// The hosts file lies in the system folder unless the system reports Win32s or the 95
// family; a failed query counts as the NT family.
bool hostsInSystemFolder() {
    OSVERSIONINFOA version{};
    // GetVersionExA fails unless the size is set before the call.
    version.dwOSVersionInfoSize = sizeof version;
    return !GetVersionExA(&version) ||
           (version.dwPlatformId != VER_PLATFORM_WIN32s && version.dwPlatformId != VER_PLATFORM_WIN32_WINDOWS);
}

std::string systemHostsPath(const SystemSources& sources) {
    return hostsFilePath(hostsInSystemFolder(), sources.systemFolder + "\\", sources.windowsFolder + "\\");
}

} // namespace

// The base reads options.owner before options is moved from, because bases are initialised before
// members; from then on the values are in options_. Members are made in the order the header
// declares them, so options_ and Notebook must stay declared before the pages that are built from
// them.
TAdvancedForm::TAdvancedForm(const SettingsRecord& settings, AdvancedFormOptions options)
    : Form({.className = "TAdvancedForm", .caption = "Advanced Workshop", .name = "AdvancedForm",
            .clientWidth = clientWidth, .clientHeight = clientHeight,
            .style = WS_OVERLAPPEDWINDOW, .color = GetSysColor(COLOR_WINDOW), .owner = options.owner}),
      options_(std::move(options)),
      imgBanner(*this, "imgBanner", {0, 0, clientWidth, bannerHeight}, workshopBanner(clientWidth, bannerHeight)),
      Notebook(*this, "Notebook", {0, bannerHeight, clientWidth, notebookHeight(clientHeight)}, pageNames,
               GetSysColor(COLOR_WINDOW)),
      scanPage_(Notebook.page(ScanPage), options_.sources, settings, options_.checks),
      processPage_(Notebook.page(ProcessPage), ProcessManager::ButtonLook::Flat,
                   {.title = "Save",
                    .filter = "Text files (*.txt)|*.txt",
                    .defaultExt = "txt",
                    .fileName = "Report",
                    .askBeforeCreating = true}),
      hostsPage_(Notebook.page(HostsPage),
                 options_.hostsPath.empty() ? systemHostsPath(options_.sources) : options_.hostsPath),
      configurationPage_(Notebook.page(ConfigurationPage)),
      btnScan(*this, "btnScan", "", buttonPlace(0, clientHeight), pictures(0, true)),
      btnProcess(*this, "btnProcess", "", buttonPlace(1, clientHeight), pictures(1)),
      btnHosts(*this, "btnHosts", "", buttonPlace(2, clientHeight), pictures(2)),
      btnWinsockRepair(*this, "btnWinsockRepair", "", buttonPlace(3, clientHeight), pictures(3)),
      btnConfig(*this, "btnConfig", "", buttonPlace(4, clientHeight), pictures(4)) {
    btnScan.setHint("Advanced scan");
    btnProcess.setHint("Task Manager");
    btnHosts.setHint("Hosts file manager");
    btnWinsockRepair.setHint("Winsock repair");
    btnConfig.setHint("Additional options");
    btnScan.onClick = [this] { pageButtonClick(ScanPage); };
    btnHosts.onClick = [this] { pageButtonClick(HostsPage); };
    btnConfig.onClick = [this] { pageButtonClick(ConfigurationPage); };
    btnProcess.onClick = [this] { btnProcessClick(); };
    btnWinsockRepair.onClick = [this] { btnWinsockRepairClick(); };

    scanPage_.quarantine = options_.quarantine;
    // Read from the edit at each call, so a homepage just typed counts without being stored first.
    scanPage_.homepage = [this] { return configurationPage_.editHomepage.text(); };
    // The refresh comes first, so that the lines are those of the moment of the call.
    scanPage_.refreshedProcessLines = [this] {
        processPage_.btnRefreshClick();
        return processPage_.processLines();
    };
    processPage_.ProcessList.setHorizontalExtent(4096);
    processPage_.ModuleList.setHorizontalExtent(4096);
    hostsPage_.HostsList.setHorizontalExtent(4096);
    // With nothing stored, the edit keeps the text its page gave it.
    if (const auto homepage = options_.homepageStore.load())
        configurationPage_.editHomepage.setText(*homepage);
    // Connected last, so that no page starts its work through it before the settings above are in
    // place.
    Notebook.onPageChanged = [this] { NotebookPageChanged(); };
}

// Embedded, the window goes with its parent, before this object: the homepage is kept
// when the window is destroyed, while its edit still exists.
TAdvancedForm::~TAdvancedForm() { saveHomepage(); }

void TAdvancedForm::saveHomepage() {
    // WM_DESTROY and the destructor both lead here, and the flag lets only the first of them save.
    // Without a window there is no edit to read, so nothing is stored over the kept homepage.
    if (homepageSaved_ || !hwnd())
        return;
    homepageSaved_ = true;
    options_.homepageStore.save(configurationPage_.editHomepage.text());
}

void TAdvancedForm::embedIn(ui::Panel& panel) {
    const HWND window = hwnd();
    // The window must be a child before SetParent moves it. The new style replaces the old one
    // whole: caption and frame go, and WS_VISIBLE is not set, so the window stays hidden until
    // FormShow has visited the pages.
    SetWindowLongA(window, GWL_STYLE, WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    SetParent(window, panel.hwnd());
    const ui::Rect place = panel.bounds();
    // SWP_FRAMECHANGED makes the system apply the changed style to the frame; a change of size
    // also brings WM_SIZE, and with it layout.
    SetWindowPos(window, HWND_TOP, 0, 0, place.width, place.height, SWP_FRAMECHANGED);
    FormShow();
}

void TAdvancedForm::FormShow() {
    // Each page does its work when it becomes current, the Scan page last: it scans. The
    // visits stop at no box: the user has not asked for those pages yet.
    visitingPages_ = true;
    {
        const OnScopeExit visited([this] { visitingPages_ = false; });
        for (const int page : {ConfigurationPage, HostsPage, ProcessPage, ScanPage})
            showPage(page);
    }
    show();
}

void TAdvancedForm::NotebookPageChanged() {
    switch (Notebook.activePage()) {
    case ScanPage: scanPage_.runScan(); break;
    case ProcessPage: processPage_.btnRefreshClick(); break;
    case HostsPage:
        hostsPage_.pageShown(visitingPages_ ? THostsPage::Missing::Quietly : THostsPage::Missing::Warn);
        break;
    default: break;
    }
}

// The first argument of pictures is a button's position, while tag is a page. The Process and
// Winsock buttons are left out because neither turns to a page.
void TAdvancedForm::showPagePressed(int tag) {
    btnScan.setPictures(pictures(0, tag == ScanPage));
    btnHosts.setPictures(pictures(2, tag == HostsPage));
    btnConfig.setPictures(pictures(4, tag == ConfigurationPage));
}

void TAdvancedForm::pageButtonClick(int tag) {
    showPage(tag);
    showPagePressed(tag);
}

// Windows 95, 98 and ME have no Task Manager.
void TAdvancedForm::btnProcessClick() {
    if (!IsNtFamily()) {
        ui::messageBox(NtOnlyFeatureText, "Warning", MB_OK | MB_ICONWARNING);
        return;
    }
    workshop::openWithShell(SystemToolPath("taskmgr.exe"));
}

void TAdvancedForm::btnWinsockRepairClick() {
    if (options_.openWinsockRepair)
        options_.openWinsockRepair(hwnd());
}

void TAdvancedForm::layout() {
    const ui::Rect client = clientRect();
    const int pageHeight = notebookHeight(client.height);
    imgBanner.setBounds({0, 0, client.width, bannerHeight});
    Notebook.setBounds({0, bannerHeight, client.width, pageHeight});
    // Pages that are not current are sized too. The bounds must be set before the pageResized
    // calls, since the Configuration page places its button by the page's new width.
    for (int page = 0; page < Notebook.pageCount(); ++page)
        Notebook.page(page).setBounds({0, 0, client.width, pageHeight});
    scanPage_.pageResized();
    processPage_.pageResized();
    hostsPage_.pageResized();
    configurationPage_.pageResized();
    // Must keep the order of pageButtons, as the index gives the place in the row.
    ui::ImageButton* buttons[] = {&btnScan, &btnProcess, &btnHosts, &btnWinsockRepair, &btnConfig};
    for (int i = 0; i < 5; ++i)
        buttons[i]->setBounds(buttonPlace(i, client.height));
}

std::optional<LRESULT> TAdvancedForm::handleMessage(UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_SIZE) {
        layout();
        return 0;
    }
    if (message == WM_DESTROY) {
        saveHomepage();
        return std::nullopt;
    }
    if (message == WM_GETMINMAXINFO) {
        // Grows the smallest client area to a window size with the styles the window has now,
        // since embedIn changes them. With a frame of 8 pixels at each side, left becomes -8 and
        // right 608, so the width is 616.
        RECT smallest{0, 0, minimumWidth, minimumHeight};
        AdjustWindowRectEx(&smallest, static_cast<DWORD>(GetWindowLongA(hwnd(), GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongA(hwnd(), GWL_EXSTYLE)));
        auto& limits = *reinterpret_cast<MINMAXINFO*>(lParam);
        limits.ptMinTrackSize = {smallest.right - smallest.left, smallest.bottom - smallest.top};
        return 0;
    }
    return std::nullopt;
}
