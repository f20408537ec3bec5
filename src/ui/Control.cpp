#include "ui/Control.h"

#include <windows.h>

#include <commctrl.h>

#include <stdexcept>

#include "ui/Exceptions.h"

namespace ui {
namespace {

const char objectProperty[] = "VarnholtControl";

void initCommonControlsOnce() {
    static const bool done = [] {
        INITCOMMONCONTROLSEX controls{sizeof(controls),
                                      ICC_WIN95_CLASSES | ICC_ANIMATE_CLASS | ICC_PROGRESS_CLASS};
        return InitCommonControlsEx(&controls) != FALSE;
    }();
    (void)done;
}

// Child window identifiers, unique in the process, so that GetDlgItem finds each control.
UINT_PTR nextControlId() {
    static UINT_PTR next = 1000;
    return next++;
}

} // namespace

Control::Control(const Window& parent, const char* windowClass, const std::string& name,
                 const std::string& text, DWORD style, DWORD exStyle, const Rect& place) {
    initCommonControlsOnce();
    name_ = name;
    hwnd_ = CreateWindowExA(exStyle, windowClass, text.c_str(),
                            style | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, place.x, place.y,
                            place.width, place.height, parent.hwnd(),
                            reinterpret_cast<HMENU>(nextControlId()), GetModuleHandleA(nullptr),
                            nullptr);
    if (!hwnd_)
        throw std::runtime_error("Cannot create the control " + name + " (" + windowClass + ")");
    // Later controls lie over earlier ones (the system would put each new child below).
    SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetPropA(hwnd_, objectProperty, this);
    // The subclass finds its object here: under Wine every property read is a round
    // trip to the server, and the subclass runs for every message the control gets.
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    detail::setNameProperty(hwnd_, name);
    original_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Control::subclassProc)));
    SendMessageA(hwnd_, WM_SETFONT, SendMessageA(parent.hwnd(), WM_GETFONT, 0, 0), FALSE);
}

Control::~Control() {
    if (hwnd_)
        DestroyWindow(hwnd_);
}

Control* Control::fromHandle(HWND window) {
    if (!window)
        return nullptr;
    // A window our subclass runs for holds its object in its user data, read without the
    // server trip a property costs under Wine (containers ask for every notification:
    // a list view sends one per added row). Any other window may hold a property.
    if (GetWindowLongPtrA(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&Control::subclassProc))
        return reinterpret_cast<Control*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    return static_cast<Control*>(GetPropA(window, objectProperty));
}

void Control::setFontColor(COLORREF color) {
    fontColor_ = color;
    invalidate();
}

void Control::setColor(COLORREF color) {
    color_ = color;
    brush_ = solidBrush(color);
    invalidate();
}

HBRUSH Control::controlColor(HDC dc) {
    if (fontColor_)
        SetTextColor(dc, *fontColor_);
    if (!color_)
        return nullptr;
    SetBkColor(dc, *color_);
    return brush_.get();
}

LRESULT Control::windowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return defaultProc(message, wParam, lParam);
}

LRESULT CALLBACK Control::subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Control*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        WNDPROC original = self->original_;
        self->detach();
        return CallWindowProcA(original, window, message, wParam, lParam);
    }
    try {
        return self->windowProc(message, wParam, lParam);
    } catch (...) {
        handleCurrentException();
        return 0;
    }
}

void Control::detach() {
    detail::removeNameProperty(hwnd_);
    RemovePropA(hwnd_, objectProperty);
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
    SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    hwnd_ = nullptr;
}

const char* registerControlClass(const char* className, UINT classStyle, HCURSOR cursor) {
    WNDCLASSA existing;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!GetClassInfoA(instance, className, &existing)) {
        WNDCLASSA windowClass{};
        windowClass.style = classStyle;
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = instance;
        windowClass.hCursor = cursor;
        windowClass.lpszClassName = className;
        RegisterClassA(&windowClass);
    }
    return className;
}

} // namespace ui
