#pragma once
// Acting at a chosen moment of a scan from outside the program, as a user's click
// would: a window of the program is watched for one message, and when it arrives an
// action runs once (for example a click on Stop).
#include <windows.h>

#include <functional>

namespace scantest {

class WindowWatch {
public:
    // action runs after the window has handled the first message for which
    // matches(message, wParam, lParam) holds.
    WindowWatch(HWND window, std::function<bool(UINT, WPARAM, LPARAM)> matches, std::function<void()> action);
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    bool fired() const { return fired_; }

private:
    static LRESULT CALLBACK watchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_;
    WNDPROC original_;
    std::function<bool(UINT, WPARAM, LPARAM)> matches_;
    std::function<void()> action_;
    bool fired_ = false;
};

} // namespace scantest
