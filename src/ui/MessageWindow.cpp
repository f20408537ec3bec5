/*
 * Gives a handler function a hidden window to receive messages. The window's user data points to
 * the object: the shared window procedure reads it, tries the handler and falls back to
 * DefWindowProcA when that returns no result. The object must therefore stay at its address while
 * the window lives.
 */
#include "ui/MessageWindow.h"

#include "ui/Exceptions.h"

namespace ui {
namespace {

const char className[] = "VarnholtMessageWindow";

void registerOnce(WNDPROC procedure) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA existing;
    // The objects share one class, and registering a name twice fails.
    if (GetClassInfoA(instance, className, &existing))
        return;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = className;
    RegisterClassA(&windowClass);
}

} // namespace

MessageWindow::MessageWindow(Handler handler, bool broadcasts) : handler_(std::move(handler)) {
    registerOnce(&MessageWindow::windowProc);
    HINSTANCE instance = GetModuleHandleA(nullptr);
    // Message-only windows exist from Windows 2000 on; older systems get a hidden
    // top-level window instead.
    if (!broadcasts)
        hwnd_ = CreateWindowExA(0, className, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance,
                                nullptr);
    // Also taken when broadcasts are wanted, since message-only windows do not receive them.
    if (!hwnd_)
        hwnd_ = CreateWindowExA(WS_EX_TOOLWINDOW, className, "", WS_POPUP, 0, 0, 0, 0, nullptr,
                                nullptr, instance, nullptr);
    // Messages sent during creation come before this link and get default handling.
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

MessageWindow::~MessageWindow() {
    if (hwnd_) {
        // Cleared first, so that the messages DestroyWindow sends no longer reach the handler.
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

LRESULT CALLBACK MessageWindow::windowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    auto* self = reinterpret_cast<MessageWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self && self->handler_) {
        try {
            if (auto result = self->handler_(message, wParam, lParam))
                return *result;
        } catch (...) {
            // An exception must not leave the window procedure, as the system calls it.
            handleCurrentException();
            return 0;
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace ui
