#pragma once
// What forms and controls have in common: the window handle, the name, the text, the
// place, the visible and enabled states and the font. The object owns its window.
#include <optional>
#include <string>
#include <windows.h>

#include "ui/Font.h"
#include "ui/Geometry.h"

namespace ui {

class Window {
public:
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND hwnd() const { return hwnd_; }
    const std::string& name() const { return name_; }

    std::string text() const;
    void setText(const std::string& text) { SetWindowTextA(hwnd_, text.c_str()); }

    // Relative to the parent's client area; for a top-level window, to the screen.
    Rect bounds() const;
    void setBounds(const Rect& place) {
        MoveWindow(hwnd_, place.x, place.y, place.width, place.height, TRUE);
    }

    // The window's own flag: true for a shown control on a hidden page too.
    bool visible() const { return (GetWindowLongA(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0; }
    void setVisible(bool visible) { ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE); }

    bool enabled() const { return IsWindowEnabled(hwnd_) != FALSE; }
    void setEnabled(bool enabled) { EnableWindow(hwnd_, enabled); }

    void setFont(const FontSpec& style);
    HFONT font() const { return reinterpret_cast<HFONT>(SendMessageA(hwnd_, WM_GETFONT, 0, 0)); }

    void setFocus() { SetFocus(hwnd_); }
    void invalidate() { InvalidateRect(hwnd_, nullptr, TRUE); }
    // Off while many changes are made at once; back on, the window repaints whole.
    void setRedraw(bool redraw) {
        SendMessageA(hwnd_, WM_SETREDRAW, redraw, 0);
        if (redraw)
            invalidate();
    }

protected:
    Window() = default;
    ~Window() = default;

    HWND hwnd_ = nullptr;
    std::string name_;

private:
    FontHandle font_;
};

namespace detail {
// The "Name" window property: a global atom of the name, deleted with the window.
void setNameProperty(HWND window, const std::string& name);
void removeNameProperty(HWND window);
} // namespace detail

} // namespace ui
