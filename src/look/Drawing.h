#pragma once
// Small GDI drawing steps the program's pictures are made of.
#include <string>
#include <windows.h>

#include "ui/Font.h"

namespace drawing {

COLORREF mix(COLORREF from, COLORREF to, int step, int steps);

void fillRect(HDC dc, const RECT& area, COLORREF color);
// Top to bottom, or left to right.
void verticalGradient(HDC dc, const RECT& area, COLORREF top, COLORREF bottom);
void horizontalGradient(HDC dc, const RECT& area, COLORREF left, COLORREF right);
void roundRect(HDC dc, const RECT& area, int radius, COLORREF fill, COLORREF outline);
void ellipse(HDC dc, const RECT& area, COLORREF fill, COLORREF outline, int penWidth = 1);
void hollowEllipse(HDC dc, const RECT& area, COLORREF outline, int penWidth);
void line(HDC dc, POINT from, POINT to, COLORREF color, int width);
void polygon(HDC dc, const POINT* points, int count, COLORREF fill, COLORREF outline);

// Text in the font, transparent, placed with DrawText flags (DT_LEFT | DT_VCENTER ...).
void text(HDC dc, const std::string& text, const RECT& area, const ui::FontSpec& font, COLORREF color,
          UINT format = DT_LEFT | DT_TOP | DT_NOPREFIX);

} // namespace drawing
