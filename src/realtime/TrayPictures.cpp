#include "realtime/TrayPictures.h"


namespace {

constexpr int size = 16;

HICON drawIcon(COLORREF fill) {
    const HDC screen = GetDC(nullptr);
    const HBITMAP color = CreateCompatibleBitmap(screen, size, size);
    const HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    // A shield: the top edge straight, the sides running down to a point.
    const POINT shield[] = {{2, 1}, {13, 1}, {13, 8}, {8, 14}, {7, 14}, {2, 8}};
    HGDIOBJ previous = SelectObject(dc, mask);
    PatBlt(dc, 0, 0, size, size, WHITENESS);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    Polygon(dc, shield, 6);
    SelectObject(dc, color);
    PatBlt(dc, 0, 0, size, size, BLACKNESS);
    const HBRUSH brush = CreateSolidBrush(fill);
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(64, 64, 64));
    SelectObject(dc, brush);
    SelectObject(dc, pen);
    Polygon(dc, shield, 6);
    SelectObject(dc, previous);
    DeleteObject(brush);
    DeleteObject(pen);
    DeleteDC(dc);
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = mask;
    info.hbmColor = color;
    const HICON icon = CreateIconIndirect(&info);
    DeleteObject(color);
    DeleteObject(mask);
    return icon;
}

} // namespace

HICON monitoringIcon(bool on) {
    static const HICON onIcon = drawIcon(RGB(0, 160, 0));
    static const HICON offIcon = drawIcon(RGB(160, 160, 160));
    return on ? onIcon : offIcon;
}
