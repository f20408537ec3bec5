#include "ui/PaintedControl.h"

#include <windowsx.h>

#include "ui/Bitmap.h"

namespace ui {

PaintedControl::PaintedControl(const Window& parent, const char* className,
                               const std::string& name, const std::string& text,
                               const Rect& place, DWORD style, DWORD exStyle)
    : Control(parent, registerControlClass(className), name, text, style, exStyle, place),
      // The base sent the parent's font before this class could keep it.
      font_(reinterpret_cast<HFONT>(SendMessageA(parent.hwnd(), WM_GETFONT, 0, 0))) {}

void paintParentBackground(HWND child, HDC dc) {
    HWND parent = GetParent(child);
    POINT origin{0, 0};
    MapWindowPoints(child, parent, &origin, 1);
    POINT old;
    OffsetViewportOrgEx(dc, -origin.x, -origin.y, &old);
    SendMessageA(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    SetViewportOrgEx(dc, old.x, old.y, nullptr);
}

void PaintedControl::paintBackground(HDC dc, const RECT& client) {
    if (color()) {
        Brush brush = solidBrush(*color());
        FillRect(dc, &client, brush.get());
    } else {
        paintParentBackground(hwnd_, dc);
    }
}

void PaintedControl::paintBuffered(HDC dc, const RECT& client) {
    HDC buffer = CreateCompatibleDC(dc);
    Bitmap bitmap(CreateCompatibleBitmap(dc, client.right, client.bottom));
    {
        SelectObjectScope selectedBitmap(buffer, bitmap.get());
        SelectObjectScope selectedFont(buffer, font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
        paintBackground(buffer, client);
        SetBkMode(buffer, TRANSPARENT);
        paint(buffer, client);
        BitBlt(dc, 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
    }
    DeleteDC(buffer);
}

void PaintedControl::mouseButton(UINT message, LPARAM lParam) {
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        pressed_ = true;
        if (onMouseDown)
            onMouseDown(MouseButton::Left, at);
        break;
    case WM_RBUTTONDOWN:
        if (onMouseDown)
            onMouseDown(MouseButton::Right, at);
        break;
    case WM_MBUTTONDOWN:
        if (onMouseDown)
            onMouseDown(MouseButton::Middle, at);
        break;
    case WM_LBUTTONUP: {
        bool wasPressed = std::exchange(pressed_, false);
        if (onMouseUp)
            onMouseUp(MouseButton::Left, at);
        RECT client;
        GetClientRect(hwnd_, &client);
        if (wasPressed && PtInRect(&client, at) && onClick)
            onClick();
        break;
    }
    case WM_RBUTTONUP:
        if (onMouseUp)
            onMouseUp(MouseButton::Right, at);
        break;
    case WM_MBUTTONUP:
        if (onMouseUp)
            onMouseUp(MouseButton::Middle, at);
        break;
    case WM_MOUSEMOVE:
        if (onMouseMove)
            onMouseMove(at);
        break;
    }
}

LRESULT PaintedControl::windowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paintInfo;
        HDC dc = BeginPaint(hwnd_, &paintInfo);
        RECT client;
        GetClientRect(hwnd_, &client);
        if (client.right > 0 && client.bottom > 0)
            paintBuffered(dc, client);
        EndPaint(hwnd_, &paintInfo);
        return 0;
    }
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(hwnd_, &client);
        paintBackground(reinterpret_cast<HDC>(wParam), client);
        return 1;
    }
    case WM_SETFONT:
        font_ = reinterpret_cast<HFONT>(wParam);
        if (lParam)
            invalidate();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_);
    case WM_SETTEXT:
    case WM_ENABLE: {
        LRESULT result = defaultProc(message, wParam, lParam);
        invalidate();
        return result;
    }
    case WM_SETCURSOR:
        if (cursor_ && LOWORD(lParam) == HTCLIENT) {
            SetCursor(cursor_);
            return TRUE;
        }
        break;
    case BM_CLICK:
        if (enabled() && onClick)
            onClick();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE:
        mouseButton(message, lParam);
        return 0;
    }
    return defaultProc(message, wParam, lParam);
}

} // namespace ui
