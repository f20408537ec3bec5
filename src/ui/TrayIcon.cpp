#include "ui/TrayIcon.h"

#include <shellapi.h>
#include <shlwapi.h>

namespace ui {
namespace {
const UINT iconId = 1;

// The shell's major version, from its DllGetVersion (found at run time: the first shells lack it).
DWORD shellMajorVersion() {
    using GetVersionFunction = HRESULT(CALLBACK*)(DLLVERSIONINFO*);
    const HMODULE shell = GetModuleHandleA("shell32.dll");
    const auto getVersion = reinterpret_cast<GetVersionFunction>(
        reinterpret_cast<void*>(shell ? GetProcAddress(shell, "DllGetVersion") : nullptr));
    DLLVERSIONINFO info{};
    info.cbSize = sizeof info;
    if (!getVersion || FAILED(getVersion(&info)))
        return 4;
    return info.dwMajorVersion;
}
} // namespace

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

bool TrayIcon::showBalloon(const std::string& title, const std::string& text) {
    if (!active_ || shellMajorVersion() < 5)
        return false;
    NOTIFYICONDATAA data{};
    data.cbSize = NOTIFYICONDATAA_V2_SIZE;
    data.hWnd = window_.hwnd();
    data.uID = iconId;
    data.uFlags = NIF_INFO;
    lstrcpynA(data.szInfo, text.c_str(), sizeof data.szInfo);
    lstrcpynA(data.szInfoTitle, title.c_str(), sizeof data.szInfoTitle);
    data.dwInfoFlags = NIIF_INFO;
    return Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE;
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
