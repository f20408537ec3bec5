/*
 * Shows an icon through the shell and receives its mouse messages in a hidden window. Each shell
 * request is built afresh from the stored icon and hint, so changes made while inactive appear
 * with the next NIM_ADD.
 */
#include "ui/TrayIcon.h"

#include <shellapi.h>

namespace ui {
namespace {
const UINT iconId = 1;
}

TrayIcon::TrayIcon(HICON icon, const std::string& hint)
    : window_([this](UINT message, WPARAM wParam, LPARAM lParam) {
          return handle(message, wParam, lParam);
      }, true),
      icon_(icon ? icon : LoadIcon(nullptr, IDI_APPLICATION)),
      hint_(hint),
      taskbarCreated_(RegisterWindowMessageA("TaskbarCreated")) {}

bool TrayIcon::notifyShell(DWORD action) {
    NOTIFYICONDATAA data{};
    // The first version of the structure, which every shell accepts; hints to 63 characters.
    data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    // The window and uID together identify the icon, so changing and deleting reach the one that
    // was added.
    data.hWnd = window_.hwnd();
    data.uID = iconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = callbackMessage;
    data.hIcon = icon_;
    lstrcpynA(data.szTip, hint_.c_str(), 64);
    return Shell_NotifyIconA(action, &data) != FALSE;
}

void TrayIcon::setActive(bool active) {
    if (active == active_)
        return;
    // The flag follows the request even when no shell takes the icon (none may run).
    notifyShell(active ? NIM_ADD : NIM_DELETE);
    active_ = active;
}

void TrayIcon::setHint(const std::string& hint) {
    hint_ = hint;
    if (active_)
        notifyShell(NIM_MODIFY);
}

void TrayIcon::setIcon(HICON icon) {
    // The handle is stored and never destroyed here; it must stay valid while the icon is in use.
    icon_ = icon;
    if (active_)
        notifyShell(NIM_MODIFY);
}

std::optional<LRESULT> TrayIcon::handle(UINT message, WPARAM, LPARAM lParam) {
    if (message == callbackMessage) {
        // lParam carries the mouse message itself. Clicks count on release, and other mouse
        // messages are swallowed.
        switch (lParam) {
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            if (onClick)
                onClick();
        }
        return 0;
    }
    // A new task bar has lost the icon while active_ is still true, so setActive(true) would
    // return early; the icon is added directly.
    if (message == taskbarCreated_ && active_) {
        notifyShell(NIM_ADD);
        return 0;
    }
    return std::nullopt;
}

} // namespace ui
