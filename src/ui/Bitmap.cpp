#include "ui/Bitmap.h"

namespace ui {

Bitmap paintBitmap(int width, int height, const std::function<void(HDC dc)>& painter) {
    HDC screen = GetDC(nullptr);
    Bitmap bitmap(CreateCompatibleBitmap(screen, width, height));
    HDC memory = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    {
        SelectObjectScope selected(memory, bitmap.get());
        painter(memory);
    }
    DeleteDC(memory);
    return bitmap;
}

SIZE bitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    GetObjectA(bitmap, sizeof(info), &info);
    return {info.bmWidth, info.bmHeight};
}

void drawBitmap(HDC dc, HBITMAP bitmap, int x, int y) {
    if (!bitmap)
        return;
    SIZE size = bitmapSize(bitmap);
    HDC memory = CreateCompatibleDC(dc);
    {
        SelectObjectScope selected(memory, bitmap);
        BitBlt(dc, x, y, size.cx, size.cy, memory, 0, 0, SRCCOPY);
    }
    DeleteDC(memory);
}

} // namespace ui
