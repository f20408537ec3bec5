#pragma once
// Pictures drawn with GDI at run time: a bitmap compatible with the screen, painted once
// by a function, then shown by image buttons, images, backgrounds and animations.
#include <functional>
#include <windows.h>

#include "ui/Gdi.h"

namespace ui {

using Bitmap = GdiObject<HBITMAP>;

// A width x height bitmap; the painter draws into a memory device context whose origin
// is the bitmap's top-left corner.
Bitmap paintBitmap(int width, int height, const std::function<void(HDC dc)>& painter);

SIZE bitmapSize(HBITMAP bitmap);

// Draws the whole bitmap with its top-left corner at x, y.
void drawBitmap(HDC dc, HBITMAP bitmap, int x, int y);

} // namespace ui
