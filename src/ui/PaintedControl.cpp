/*
 * Paints a control into an off-screen bitmap that reaches the window in one copy, and turns mouse
 * messages into callbacks. WM_PAINT goes through paintBuffered to paintInto, which lays down the
 * background and then calls the derived class's paint. A control without a colour has its parent
 * erase into the same dc and then calls paintInto on the overlapping painted siblings below it,
 * which may do the same in turn.
 */
#include "ui/PaintedControl.h"

#include <windowsx.h>

#include <vector>

#include "ui/Bitmap.h"

namespace ui {

PaintedControl::PaintedControl(const Window& parent, const char* className,
                               const std::string& name, const std::string& text,
                               const Rect& place, DWORD style, DWORD exStyle)
    : Control(parent, registerControlClass(className), name, text, style, exStyle, place),
      // The base sent the parent's font before this class could keep it.
      font_(reinterpret_cast<HFONT>(SendMessageA(parent.hwnd(), WM_GETFONT, 0, 0))) {}

namespace {

// Moves dc's origin to the top-left corner of window for one scope.
class OriginAt {
public:
    // Maps window's corner into from's coordinates and shifts the dc by it. For a control at (30,
    // 20) in its parent the shift is (-30, -20), so what the parent draws at (30, 20) lands at the
    // control's (0, 0). Shifts add up when scopes nest.
    OriginAt(HDC dc, HWND from, HWND window) : dc_(dc) {
        POINT origin{0, 0};
        MapWindowPoints(window, from, &origin, 1);
        OffsetViewportOrgEx(dc_, origin.x, origin.y, &old_);
    }
    ~OriginAt() { SetViewportOrgEx(dc_, old_.x, old_.y, nullptr); }
    OriginAt(const OriginAt&) = delete;
    OriginAt& operator=(const OriginAt&) = delete;

private:
    HDC dc_;
    POINT old_;
};

// Compares in screen coordinates; controls that only share an edge have an empty intersection and
// do not overlap.
bool overlaps(HWND first, HWND second) {
    RECT a;
    RECT b;
    RECT common;
    GetWindowRect(first, &a);
    GetWindowRect(second, &b);
    return IntersectRect(&common, &a, &b) != FALSE;
}

} // namespace

void PaintedControl::paintInto(HDC dc) {
    RECT client;
    GetClientRect(hwnd_, &client);
    SelectObjectScope selectedFont(dc, font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
    paintBackground(dc, client);
    // Text drawn by paint must not fill its cell and hide the background. The old mode is put back
    // because the dc may belong to a control lying above this one.
    int oldMode = SetBkMode(dc, TRANSPARENT);
    paint(dc, client);
    SetBkMode(dc, oldMode);
}

// Like the graphic controls of classic form libraries, a painted control without a colour
// of its own lets the parent's background and the painted controls below it show through:
// a label lies on a picture.
void PaintedControl::paintWhatLiesBehind(HDC dc) {
    HWND parent = GetParent(hwnd_);
    {
        OriginAt atParent(dc, hwnd_, parent);
        SendMessageA(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    }
    std::vector<PaintedControl*> below;
    // GW_HWNDNEXT walks down the z-order, so below is filled from the nearest sibling to the
    // lowest and only siblings under this one are found. That also ends the recursion through
    // paintInto.
    for (HWND sibling = GetWindow(hwnd_, GW_HWNDNEXT); sibling;
         sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        if (!IsWindowVisible(sibling) || !overlaps(hwnd_, sibling))
            continue;
        if (auto* painted = dynamic_cast<PaintedControl*>(Control::fromHandle(sibling)))
            below.push_back(painted);
    }
    // Drawn in reverse, the lowest first, so that nearer siblings cover deeper ones as on the
    // screen.
    for (auto lowest = below.rbegin(); lowest != below.rend(); ++lowest) {
        OriginAt atSibling(dc, hwnd_, (*lowest)->hwnd());
        (*lowest)->paintInto(dc);
    }
}

void PaintedControl::paintBackground(HDC dc, const RECT& client) {
    if (color()) {
        Brush brush = solidBrush(*color());
        FillRect(dc, &client, brush.get());
    } else {
        paintWhatLiesBehind(dc);
    }
}

void PaintedControl::paintBuffered(HDC dc, const RECT& client) {
    HDC buffer = CreateCompatibleDC(dc);
    // Made compatible with dc, not with buffer: a new memory dc holds a monochrome bitmap, and the
    // copy would lose its colours.
    Bitmap bitmap(CreateCompatibleBitmap(dc, client.right, client.bottom));
    {
        SelectObjectScope selectedBitmap(buffer, bitmap.get());
        paintInto(buffer);
        BitBlt(dc, 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
    }
    DeleteDC(buffer);
}

void PaintedControl::mouseButton(UINT message, LPARAM lParam) {
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    // The second press of a double click arrives as WM_LBUTTONDBLCLK and counts as a press too, so
    // its release can run onClick again.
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
        // A click needs both a press recorded here and a release inside the client area; a release
        // without that press runs only onMouseUp. The flag is cleared before any callback runs.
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
        // An empty client area needs no bitmap, but BeginPaint and EndPaint still run, since
        // otherwise the area stays invalid and WM_PAINT keeps coming.
        if (client.right > 0 && client.bottom > 0)
            paintBuffered(dc, client);
        EndPaint(hwnd_, &paintInfo);
        return 0;
    }
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(hwnd_, &client);
        // Draws into the dc from wParam, which may be the buffer of a child that is painting what
        // lies behind it.
        paintBackground(reinterpret_cast<HDC>(wParam), client);
        return 1;
    }
    case WM_SETFONT:
        // Only the handle is kept and nothing here deletes it, so the font must outlive its use by
        // this control.
        font_ = reinterpret_cast<HFONT>(wParam);
        if (lParam)
            invalidate();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(font_);
    case WM_SETTEXT:
    case WM_ENABLE: {
        // The default handling stores the new text or state first; the repaint then shows it.
        LRESULT result = defaultProc(message, wParam, lParam);
        invalidate();
        return result;
    }
    case WM_SETCURSOR:
        // Outside the client area, or without a cursor of its own, the default handling decides.
        if (cursor_ && LOWORD(lParam) == HTCLIENT) {
            SetCursor(cursor_);
            return TRUE;
        }
        break;
    case BM_CLICK:
        // Runs onClick alone, without the mouse callbacks or pressed_, and does nothing while
        // disabled.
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
