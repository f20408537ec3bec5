#pragma once
// The base of the toolkit's own controls (label, panel, shape, image, animation): a window
// of a toolkit class that paints itself, double-buffered, over its parent's background,
// keeps a font, takes clicks (also BM_CLICK, like a button) and reports mouse events.
#include <functional>
#include <windows.h>

#include "ui/Control.h"

namespace ui {

enum class MouseButton { Left, Right, Middle };

class PaintedControl : public Control {
public:
    std::function<void()> onClick;
    std::function<void(MouseButton button, POINT at)> onMouseDown;
    std::function<void(POINT at)> onMouseMove;
    std::function<void(MouseButton button, POINT at)> onMouseUp;

    // The pointer shown over this control; nullptr: the parent decides.
    void setCursor(HCURSOR cursor) { cursor_ = cursor; }

    // Draws the whole control into dc with its top-left corner at dc's origin: how it
    // shows through the painted controls that lie over it.
    void paintInto(HDC dc);

protected:
    PaintedControl(const Window& parent, const char* className, const std::string& name,
                   const std::string& text, const Rect& place, DWORD style = 0,
                   DWORD exStyle = 0);

    // Draws the control's content over its background, into a buffer of the client size.
    virtual void paint(HDC /*dc*/, const RECT& /*client*/) {}
    // Fills the background: the control's colour when it has one, else what lies behind
    // it (the parent's background and the painted controls below this one).
    virtual void paintBackground(HDC dc, const RECT& client);
    void paintWhatLiesBehind(HDC dc);

    LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void paintBuffered(HDC dc, const RECT& client);
    void mouseButton(UINT message, LPARAM lParam);

    HFONT font_ = nullptr;
    HCURSOR cursor_ = nullptr;
    bool pressed_ = false;
};

} // namespace ui
