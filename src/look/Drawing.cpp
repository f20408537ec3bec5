/*
 * Wraps GDI calls so that a caller passes colours and sizes and never handles pens, brushes or
 * fonts. Outlined shapes share withPenAndBrush, which creates the pen and selects it with the
 * given brush for the length of one drawing step. Gradients are built from one-pixel fillRect
 * strips coloured by mix.
 */
#include "look/Drawing.h"

#include "ui/Gdi.h"

namespace drawing {

// Interpolates each channel in whole numbers: from 0 to 255, step 1 of 3 gives 85, and step 3
// gives exactly 255. The step must lie between 0 and steps to keep the channels in range.
COLORREF mix(COLORREF from, COLORREF to, int step, int steps) {
    if (steps <= 0)
        return from;
    const auto channel = [&](int a, int b) { return a + (b - a) * step / steps; };
    return RGB(channel(GetRValue(from), GetRValue(to)), channel(GetGValue(from), GetGValue(to)),
               channel(GetBValue(from), GetBValue(to)));
}

void fillRect(HDC dc, const RECT& area, COLORREF color) {
    const ui::Brush brush = ui::solidBrush(color);
    FillRect(dc, &area, brush.get());
}

// Drawn band by band rather than with GradientFill, which the first 95 release lacks.
void verticalGradient(HDC dc, const RECT& area, COLORREF top, COLORREF bottom) {
    // Dividing by height - 1 lets the last row reach the bottom colour exactly. A height of 1
    // makes steps 0, for which mix returns the top colour; an empty area draws nothing.
    const int height = area.bottom - area.top;
    for (int y = 0; y < height; ++y)
        fillRect(dc, {area.left, area.top + y, area.right, area.top + y + 1}, mix(top, bottom, y, height - 1));
}

void horizontalGradient(HDC dc, const RECT& area, COLORREF left, COLORREF right) {
    const int width = area.right - area.left;
    for (int x = 0; x < width; ++x)
        fillRect(dc, {area.left + x, area.top, area.left + x + 1, area.bottom}, mix(left, right, x, width - 1));
}

namespace {

template <class Draw>
void withPenAndBrush(HDC dc, COLORREF outline, int penWidth, HBRUSH brush, Draw&& draw) {
    // The pen is declared before the scopes and so destroyed after them; GDI does not delete a pen
    // that is still selected into a device context.
    const ui::Pen pen(CreatePen(PS_SOLID, penWidth, outline));
    ui::SelectObjectScope penScope(dc, pen.get());
    ui::SelectObjectScope brushScope(dc, brush);
    draw();
}

} // namespace

// The radius is passed as the width and height of the corner ellipse, so 6 gives a curve of about
// 3 pixels.
void roundRect(HDC dc, const RECT& area, int radius, COLORREF fill, COLORREF outline) {
    const ui::Brush brush = ui::solidBrush(fill);
    withPenAndBrush(dc, outline, 1, brush.get(),
                    [&] { RoundRect(dc, area.left, area.top, area.right, area.bottom, radius, radius); });
}

void ellipse(HDC dc, const RECT& area, COLORREF fill, COLORREF outline, int penWidth) {
    const ui::Brush brush = ui::solidBrush(fill);
    withPenAndBrush(dc, outline, penWidth, brush.get(),
                    [&] { Ellipse(dc, area.left, area.top, area.right, area.bottom); });
}

// Unlike ellipse, this keeps what is already painted inside the outline. The null brush is a stock
// object and needs no deletion.
void hollowEllipse(HDC dc, const RECT& area, COLORREF outline, int penWidth) {
    withPenAndBrush(dc, outline, penWidth, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)),
                    [&] { Ellipse(dc, area.left, area.top, area.right, area.bottom); });
}

void line(HDC dc, POINT from, POINT to, COLORREF color, int width) {
    withPenAndBrush(dc, color, width, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), [&] {
        MoveToEx(dc, from.x, from.y, nullptr);
        LineTo(dc, to.x, to.y);
    });
}

void polygon(HDC dc, const POINT* points, int count, COLORREF fill, COLORREF outline) {
    const ui::Brush brush = ui::solidBrush(fill);
    withPenAndBrush(dc, outline, 1, brush.get(), [&] { Polygon(dc, points, count); });
}

void text(HDC dc, const std::string& text, const RECT& area, const ui::FontSpec& font, COLORREF color,
          UINT format) {
    const ui::FontHandle handle = ui::createFont(font);
    ui::SelectObjectScope fontScope(dc, handle.get());
    // The background mode and text colour stay set on the device context after the call; the font
    // alone goes through a scope.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    // DrawTextA takes a rectangle it may write to, hence the copy.
    RECT place = area;
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &place, format);
}

} // namespace drawing
