#pragma once
// What forms and panels share as parents of controls: their background (a colour and
// an optional picture) and the passing of the children's notifications to the child
// control objects.
#include <optional>
#include <windows.h>

#include "ui/Bitmap.h"
#include "ui/Gdi.h"

namespace ui {

class Background {
public:
    explicit Background(COLORREF color) { setColor(color); }

    COLORREF color() const { return color_; }
    HBRUSH brush() const { return brush_.get(); }
    void setColor(COLORREF color) {
        color_ = color;
        brush_ = solidBrush(color);
    }
    // A picture drawn at the top-left corner over the colour.
    void setPicture(Bitmap picture) { picture_ = std::move(picture); }

    void paint(HDC dc, const RECT& client) const;

private:
    COLORREF color_ = 0;
    Brush brush_;
    Bitmap picture_;
};

namespace detail {

// WM_COMMAND from a control, WM_NOTIFY, WM_CTLCOLOR* and WM_DRAWITEM go to the control
// object that sent them; statics and buttons without colours of their own are painted on
// the container's background. Returns nothing for every other message.
std::optional<LRESULT> dispatchToChild(UINT message, WPARAM wParam, LPARAM lParam,
                                       const Background& background);

} // namespace detail
} // namespace ui
