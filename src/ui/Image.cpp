/*
 * Draws the picture, if there is one, at the corner or centred.
 */
#include "ui/Image.h"

namespace ui {

void Image::paint(HDC dc, const RECT& client) {
    if (!picture_)
        return;
    SIZE size = bitmapSize(picture_.get());
    // A picture larger than the area gets negative offsets and shows its middle.
    int x = centred_ ? (client.right - size.cx) / 2 : 0;
    int y = centred_ ? (client.bottom - size.cy) / 2 : 0;
    drawBitmap(dc, picture_.get(), x, y);
}

} // namespace ui
