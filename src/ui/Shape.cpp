/*
 * Draws an optional fill and an outline that grows inward, from a control placed at the bottom of
 * the z-order.
 */
#include "ui/Shape.h"

namespace ui {

Shape::Shape(const Window& parent, const std::string& name, const Rect& place,
             std::optional<COLORREF> fill, COLORREF pen, int penWidth)
    : PaintedControl(parent, "VarnholtShape", name, "", place),
      fill_(fill),
      pen_(pen),
      penWidth_(penWidth) {
    // Behind every sibling, so that it never covers them.
    SetWindowPos(hwnd_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Shape::paint(HDC dc, const RECT& client) {
    if (fill_) {
        Brush brush = solidBrush(*fill_);
        FillRect(dc, &client, brush.get());
    }
    if (penWidth_ <= 0)
        return;
    Brush outline = solidBrush(pen_);
    RECT edge = client;
    // Each pass draws a one-pixel frame and steps inward: width 3 on a 100 by 50 control gives
    // frames of 100 by 50, 98 by 48 and 96 by 46.
    for (int line = 0; line < penWidth_; ++line) {
        FrameRect(dc, &edge, outline.get());
        InflateRect(&edge, -1, -1);
    }
}

} // namespace ui
