#pragma once
// The program's icon in the notification area of the task bar. Active shows it, inactive
// removes it; a click with any mouse button runs onClick. When Explorer restarts, an
// active icon is shown again.
#include <functional>
#include <string>

#include "ui/MessageWindow.h"

namespace ui {

class TrayIcon {
public:
    TrayIcon(HICON icon = nullptr, const std::string& hint = "");
    ~TrayIcon() { setActive(false); }
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    bool active() const { return active_; }
    void setActive(bool active);
    const std::string& hint() const { return hint_; }
    void setHint(const std::string& hint);
    void setIcon(HICON icon);

    std::function<void()> onClick;

    // The window that receives the icon's mouse messages (for tests).
    HWND callbackWindow() const { return window_.hwnd(); }
    static constexpr UINT callbackMessage = WM_APP + 1;

private:
    std::optional<LRESULT> handle(UINT message, WPARAM wParam, LPARAM lParam);
    bool notifyShell(DWORD action);

    MessageWindow window_;
    HICON icon_;
    std::string hint_;
    bool active_ = false;
    UINT taskbarCreated_;
};

} // namespace ui
