#pragma once
// A top-level window of its own window class. A program's window derives from Form,
// holds its controls as members (created in the member initialisers or the
// constructor, after the window exists) and overrides handleMessage for the messages
// no control takes: WM_USER + 1, WM_ENDSESSION, WM_CLOSE, WM_DESTROY, ...
//
// The window is created hidden by the constructor; show() shows it. Messages sent while
// the window is being created reach only the base class.
#include <optional>
#include <string>
#include <windows.h>

#include "ui/Container.h"
#include "ui/Font.h"
#include "ui/Window.h"

namespace ui {

// No border and no title bar, but a task-bar button and minimise from the system menu.
constexpr DWORD borderlessStyle = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX;
// A normal dialog-like frame.
constexpr DWORD framedStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

struct FormOptions {
    std::string className{};  // the Win32 window class, e.g. "TKestrumMainForm"
    std::string caption{};    // the window text
    std::string name{};       // the "Name" property; empty: none
    int clientWidth = 400;
    int clientHeight = 300;
    DWORD style = framedStyle;
    DWORD exStyle = 0;
    bool centred = true;  // on the screen; otherwise at the system's default place
    std::optional<COLORREF> color{};  // the background; default: the 3D face colour
    FontSpec font{};                  // the children's default font: Arial 8
    HWND owner = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;  // shown over the whole window and all its children
};

// From this call on, no top-level form of the process becomes visible, whatever shows
// it: a run that nobody watches shows no window, its own or a dialog's.
void keepFormsHidden();
bool formsKeptHidden();

class Form : public Window {
public:
    explicit Form(const FormOptions& options);
    virtual ~Form();

    void show() { ShowWindow(hwnd_, SW_SHOW); }
    void hide() { ShowWindow(hwnd_, SW_HIDE); }
    // Asks the window to close (WM_CLOSE); by default it is then destroyed.
    void close() { SendMessageA(hwnd_, WM_CLOSE, 0, 0); }
    void bringToFront() { SetForegroundWindow(hwnd_); }
    void minimize() { ShowWindow(hwnd_, SW_MINIMIZE); }
    void restore() { ShowWindow(hwnd_, SW_RESTORE); }

    Rect clientRect() const;
    void centreOnScreen();

    Background& background() { return background_; }
    void setBackgroundPicture(Bitmap picture);

protected:
    // The owner's hook for every message that no control took. Return a result to stop
    // the default processing.
    virtual std::optional<LRESULT> handleMessage(UINT /*message*/, WPARAM, LPARAM) {
        return std::nullopt;
    }

private:
    static LRESULT CALLBACK formProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam);

    Background background_;
    HCURSOR cursor_;
    HFONT childFont_ = nullptr;
};

} // namespace ui
