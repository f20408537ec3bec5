#include "ui/Form.h"

#include <stdexcept>

#include "ui/Exceptions.h"

namespace ui {
namespace {

void registerFormClass(const std::string& className, WNDPROC procedure) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA existing;
    // A class stays registered after its form is gone, so later forms with the same class name
    // reuse it.
    if (GetClassInfoA(instance, className.c_str(), &existing))
        return;
    WNDCLASSA windowClass{};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = className.c_str();
    RegisterClassA(&windowClass);
}

} // namespace

Form::Form(const FormOptions& options)
    : background_(options.color.value_or(GetSysColor(COLOR_BTNFACE))),
      cursor_(options.cursor) {
    registerFormClass(options.className, &Form::formProc);
    name_ = options.name;
    // The options give the client size, which is grown here to the outer size. Left and top turn
    // negative with a frame, so width and height must be taken as differences.
    RECT frame{0, 0, options.clientWidth, options.clientHeight};
    DWORD style = options.style | WS_CLIPCHILDREN;
    AdjustWindowRectEx(&frame, style, FALSE, options.exStyle);
    // formProc stores hwnd_ when the window is created.
    CreateWindowExA(options.exStyle, options.className.c_str(), options.caption.c_str(), style,
                    CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                    frame.bottom - frame.top, options.owner, nullptr, GetModuleHandleA(nullptr),
                    this);
    if (!hwnd_)
        throw std::runtime_error("Cannot create the window " + options.className);
    detail::setNameProperty(hwnd_, options.name);
    setFont(options.font);
    if (options.icon) {
        SendMessageA(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(options.icon));
        SendMessageA(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(options.icon));
    }
    if (options.centred)
        centreOnScreen();
}

Form::~Form() {
    // A window that was already closed has left hwnd_ null. Otherwise the messages sent during
    // destruction reach only Form's own handleMessage, as the derived part no longer exists.
    if (hwnd_)
        DestroyWindow(hwnd_);
}

Rect Form::clientRect() const {
    RECT client;
    GetClientRect(hwnd_, &client);
    return {0, 0, client.right, client.bottom};
}

void Form::centreOnScreen() {
    Rect place = bounds();
    // A window 400 pixels wide on a screen of 1024 is placed at x = 312.
    int x = (GetSystemMetrics(SM_CXSCREEN) - place.width) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - place.height) / 2;
    SetWindowPos(hwnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::setBackgroundPicture(Bitmap picture) {
    background_.setPicture(std::move(picture));
    invalidate();
}

LRESULT CALLBACK Form::formProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Form* self;
    if (message == WM_NCCREATE) {
        // The object arrives as the last argument of CreateWindowExA. hwnd_ has to be stored now,
        // because the messages that follow during creation already use it.
        self = static_cast<Form*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->hwnd_ = window;
    } else {
        self = reinterpret_cast<Form*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    }
    // Some messages, such as WM_GETMINMAXINFO, come before WM_NCCREATE, when no object is attached
    // yet.
    if (!self)
        return DefWindowProcA(window, message, wParam, lParam);
    // The last message of the window: the link is cut both ways, and handleMessage does not see
    // it.
    if (message == WM_NCDESTROY) {
        detail::removeNameProperty(window);
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        return DefWindowProcA(window, message, wParam, lParam);
    }
    try {
        return self->windowProc(message, wParam, lParam);
    } catch (...) {
        handleCurrentException();
        return 0;
    }
}

namespace {
bool formsHidden = false;
} // namespace

void keepFormsHidden() { formsHidden = true; }
bool formsKeptHidden() { return formsHidden; }

LRESULT Form::windowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Every way of showing a window passes here with SWP_SHOWWINDOW; without it the
    // window stays as it is, hidden.
    if (message == WM_WINDOWPOSCHANGING && formsHidden && !(GetWindowLongA(hwnd_, GWL_STYLE) & WS_CHILD))
        reinterpret_cast<WINDOWPOS*>(lParam)->flags &= ~SWP_SHOWWINDOW;
    if (auto result = detail::dispatchToChild(message, wParam, lParam, background_))
        return *result;
    if (auto result = handleMessage(message, wParam, lParam))
        return *result;
    switch (message) {
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(hwnd_, &client);
        background_.paint(reinterpret_cast<HDC>(wParam), client);
        return 1;
    }
    case WM_SETFONT:
        childFont_ = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(childFont_);
    case WM_SETCURSOR:
        if (cursor_) {
            SetCursor(cursor_);
            return TRUE;
        }
        break;
    }
    return DefWindowProcA(hwnd_, message, wParam, lParam);
}

} // namespace ui
