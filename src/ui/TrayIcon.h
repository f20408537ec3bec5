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
    // A balloon over the active icon, where the shell has them (version 5 and later:
    // Windows 2000, and Windows 98 or NT 4 with Internet Explorer 5's desktop); false
    // where it has not, so the caller tells the user another way.
    bool showBalloon(const std::string& title, const std::string& text);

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
