/*
 * Replaces a window's procedure for the lifetime of an object and runs an action once when a
 * chosen message has been handled. The static procedure finds its object through a window
 * property, so that is set before the procedure is exchanged and removed after the old one is
 * back. The window has to outlive the watch, and one watch at a time fits on a window.
 */
#include "WindowWatch.h"

namespace scantest {
namespace {

constexpr const char* watchProperty = "VarnholtScanTestWatch";

} // namespace

WindowWatch::WindowWatch(HWND window, std::function<bool(UINT, WPARAM, LPARAM)> matches,
                         std::function<void()> action)
    : window_(window), matches_(std::move(matches)), action_(std::move(action)) {
    SetPropA(window_, watchProperty, this);
    original_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowWatch::watchProc)));
}

WindowWatch::~WindowWatch() {
    SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    RemovePropA(window_, watchProperty);
}

LRESULT CALLBACK WindowWatch::watchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* watch = static_cast<WindowWatch*>(GetPropA(window, watchProperty));
    const LRESULT result = CallWindowProcA(watch->original_, window, message, wParam, lParam);
    if (!watch->fired_ && watch->matches_(message, wParam, lParam)) {
        // Set before the action runs, because a click sent by the action can bring further
        // messages to this window while it is still running.
        watch->fired_ = true;
        watch->action_();
    }
    return result;
}

} // namespace scantest
