#pragma once
// The base of every child control: a real child window created on a parent (a form, a
// panel or a notebook page), named by the window property "Name", subclassed so that
// the object sees its own messages, and told by its parent about the notifications it
// sends (command codes, WM_NOTIFY, colours, owner drawing).
#include <optional>
#include <string>
#include <windows.h>

#include "ui/Gdi.h"
#include "ui/Window.h"

namespace ui {

class Control : public Window {
public:
    virtual ~Control();

    // The control object behind a window made by the toolkit, or nullptr.
    static Control* fromHandle(HWND window);

    // Colours; unset, a control takes the text colour of the system and the background
    // of its parent.
    void setFontColor(COLORREF color);
    void setColor(COLORREF color);
    std::optional<COLORREF> fontColor() const { return fontColor_; }
    std::optional<COLORREF> color() const { return color_; }

    // Notifications the parent passes on. Each returns whether it handled the message.
    virtual void command(WORD /*code*/) {}
    virtual bool notify(const NMHDR& /*header*/, LRESULT& /*result*/) { return false; }
    virtual bool drawItem(const DRAWITEMSTRUCT& /*item*/) { return false; }
    // WM_CTLCOLOR*: returns the background brush, or nullptr for the parent's default.
    virtual HBRUSH controlColor(HDC dc);

protected:
    // Creates the child window; WS_CHILD, WS_VISIBLE and WS_CLIPSIBLINGS are added.
    // Throws std::runtime_error when the system refuses the window.
    Control(const Window& parent, const char* windowClass, const std::string& name,
            const std::string& text, DWORD style, DWORD exStyle, const Rect& place);

    // The control's own messages; the default passes them to the class's procedure.
    virtual LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT defaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
        return CallWindowProcA(original_, hwnd_, message, wParam, lParam);
    }
    LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageA(hwnd_, message, wParam, lParam);
    }

private:
    static LRESULT CALLBACK subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void detach();

    WNDPROC original_ = nullptr;
    std::optional<COLORREF> fontColor_;
    std::optional<COLORREF> color_;
    Brush brush_;
};

// Window classes of the toolkit's own controls; registered once, procedure DefWindowProcA
// (the control's subclass does the work).
const char* registerControlClass(const char* className, UINT classStyle = CS_DBLCLKS,
                                 HCURSOR cursor = LoadCursor(nullptr, IDC_ARROW));

} // namespace ui
