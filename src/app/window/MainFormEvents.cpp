// The main window's answers to messages, timers, the tray icon, dragging and errors.
#include "app/window/MainForm.h"

#include "app/window/FatalError.h"
#include "components/ActiveMonitorNames.h"

namespace {

constexpr UINT fullScanRequest = WM_USER + 1; // $0401, sent by the active monitor program

} // namespace

std::optional<LRESULT> TKestrumMainForm::handleMessage(UINT message, WPARAM wParam, LPARAM) {
    static const UINT restoreRequest = RegisterWindowMessageA(restoreWindowMessageName);
    if (message == restoreRequest) {
        // A second start: back from the tray or the task bar, in front, as a click on the
        // icon. One that comes while the window is still being made waits for its first show.
        if (shown_)
            TrayIconClick();
        return 0;
    }
    switch (message) {
    case fullScanRequest:
        requestFullScan();
        return 0;
    case WM_CLOSE:
        if (deferClose())
            return 0;
        break;
    case WM_ENDSESSION:
        // The session ends when this returns: the window goes now, a running scan told to stop.
        if (wParam) {
            scanDriver_.stopBeforeClose();
            DestroyWindow(hwnd());
        }
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            minimizeApplication();
            return 0;
        }
        break;
    case WM_DESTROY:
        FormDestroy();
        PostQuitMessage(0);
        return 0;
    }
    return std::nullopt;
}

void TKestrumMainForm::Timer1Timer() {
    Timer1.setEnabled(false);
    if (StartupInProgress) {
        Timer1.setEnabled(true);
        return;
    }
    if (commandLine_.requestsFullScan())
        requestFullScan();
    else if (commandLine_.completesBootScan())
        startScan(false);
}

// Ignored while the window is busy: a scan runs, its results wait, or a repair runs.
void TKestrumMainForm::requestFullScan() {
    if (idle() && startFullScan)
        startFullScan();
}

// The whole program goes: the main window is hidden with it, never iconic itself.
void TKestrumMainForm::minimizeApplication() {
    hide();
    application_.minimize();
    AppEventsMinimize();
}

void TKestrumMainForm::AppEventsMinimize() {
    const bool toTray = settingsPage_.chkMinimize.checked();
    TrayIcon.setActive(toTray);
    if (toTray)
        application_.hideTaskbarButton();
}

void TKestrumMainForm::AppEventsRestore() {
    if (TrayIcon.active())
        application_.showTaskbarButton();
}

void TKestrumMainForm::TrayIconClick() {
    TrayIcon.setActive(false);
    application_.restore();
    show();
    AppEventsRestore();
    bringToFront();
}

void TKestrumMainForm::AppEventsException(const std::exception& error) {
    ShowFatalError(error.what());
    // Started once: the window's destruction that follows would start it again.
    if (RestartExplorerOnExit) {
        RestartExplorerOnExit = false;
        startExplorer();
    }
    PostQuitMessage(0);
}

void TKestrumMainForm::Image2MouseDown(ui::MouseButton button, POINT at) {
    if (button != ui::MouseButton::Left)
        return;
    SetCapture(Image2.hwnd());
    ClientToScreen(Image2.hwnd(), &at);
    dragStart_ = at;
    GetWindowRect(hwnd(), &dragWindow_);
    Dragging = true;
}

void TKestrumMainForm::Image2MouseMove(POINT at) {
    if (Dragging)
        dragTo(at);
}

void TKestrumMainForm::Image2MouseUp(ui::MouseButton button, POINT at) {
    if (button != ui::MouseButton::Left || !Dragging)
        return;
    ReleaseCapture();
    dragTo(at);
    Dragging = false;
}

void TKestrumMainForm::dragTo(POINT at) {
    ClientToScreen(Image2.hwnd(), &at);
    SetWindowPos(hwnd(), nullptr, dragWindow_.left + at.x - dragStart_.x, dragWindow_.top + at.y - dragStart_.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
