#include "monitor/ActiveMonitorForm.h"

#include "components/ActiveMonitorNames.h"
#include "components/RegistryKey.h"
#include "monitor/IdleWindow.h"
#include "monitor/RunEntryData.h"

#include <shellapi.h>

namespace {

constexpr UINT_PTR timerId = 1;

ui::FormOptions formOptions(HWND owner) {
    ui::FormOptions options;
    options.className = activeMonitorWindowClass;
    options.caption = activeMonitorCaption;
    options.centred = false;
    options.owner = owner;
    return options;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

TVarnholtActiveMonitorForm::TVarnholtActiveMonitorForm(ActiveMonitorOptions options)
    : ui::Form(formOptions(options.applicationWindow)), options_(std::move(options)) {
    setBounds({898, 391, 123, 141});
    FormCreate();
    setTimerEnabled(true);
}

TVarnholtActiveMonitorForm::~TVarnholtActiveMonitorForm() { setTimerEnabled(false); }

// The Run entry: written only when missing, so a value naming another path stays. A key
// that cannot be opened or written leaves the program running without its entry.
void TVarnholtActiveMonitorForm::FormCreate() {
    const RegistryKey key = RegistryKey::create(HKEY_CURRENT_USER, userRunKeyPath, KEY_QUERY_VALUE | KEY_SET_VALUE);
    if (key.isOpen() && !key.hasValue(activeMonitorRunValue))
        key.writeText(activeMonitorRunValue, activeMonitorRunData(options_.programPath));
}

// The form moves off the screen just before it becomes visible, so it never flashes up.
void TVarnholtActiveMonitorForm::FormShow() {
    SetWindowPos(hwnd(), nullptr, 5000, 5000, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    show();
    if (const HWND application = options_.applicationWindow) {
        ShowWindow(application, SW_HIDE);
        SetWindowLongA(application, GWL_EXSTYLE, GetWindowLongA(application, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
    }
}

void TVarnholtActiveMonitorForm::setTimerEnabled(bool enabled) {
    if (enabled == timerEnabled_ || hwnd() == nullptr)
        return;
    if (enabled)
        SetTimer(hwnd(), timerId, timerInterval, nullptr);
    else
        KillTimer(hwnd(), timerId);
    timerEnabled_ = enabled;
}

void TVarnholtActiveMonitorForm::TimerTimer() {
    setTimerEnabled(false);
    const InputTicks ticks = options_.inputTicks();
    if (isInIdleWindow(ticks.now, ticks.lastInput))
        requestFullScan();
    setTimerEnabled(true);
}

// A failed start of "Varnholt.exe" passes silently: the next idle spell tries again.
void TVarnholtActiveMonitorForm::requestFullScan() {
    if (const HWND mainWindow = FindWindowA(mainWindowClass, nullptr)) {
        PostMessageA(mainWindow, fullScanRequestMessage, 0, 0);
        return;
    }
    const std::string program = folderOf(options_.programPath) + mainProgramFileName;
    ShellExecuteA(nullptr, "open", program.c_str(), fullScanSwitch, nullptr, SW_SHOWNORMAL);
}

std::optional<LRESULT> TVarnholtActiveMonitorForm::handleMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_TIMER:
        if (wParam != timerId)
            break;
        TimerTimer();
        return 0;
    case WM_QUERYENDSESSION:
        // Logoff or shutdown: the program ends and lets the session end.
        close();
        return TRUE;
    case WM_DESTROY:
        if (options_.endProgramOnClose)
            PostQuitMessage(0);
        break;
    }
    return std::nullopt;
}
