/*
 * Paints a button from one picture per state with the caption on top. windowProc follows the mouse
 * in hot_ and invalidates the button; the repaint comes back through the parent as an owner-draw
 * request, and drawItem picks the picture from the item's state and hot_.
 */
#include "ui/ImageButton.h"

#include <windows.h>

#include <commctrl.h>

namespace ui {

bool ImageButton::drawItem(const DRAWITEMSTRUCT& item) {
    const Bitmap* picture = &pictures_.normal;
    // The order sets the priority: disabled wins over pressed, and pressed over hot.
    if (item.itemState & ODS_DISABLED)
        picture = &pictures_.disabled;
    else if (item.itemState & ODS_SELECTED)
        picture = &pictures_.pressed;
    else if (hot_)
        picture = &pictures_.highlight;
    // A state without its own picture falls back to the normal one.
    if (!*picture)
        picture = &pictures_.normal;

    RECT area = item.rcItem;
    if (*picture) {
        drawBitmap(item.hDC, picture->get(), 0, 0);
    } else {
        // No pictures yet: the plain look of a button.
        DrawFrameControl(item.hDC, &area, DFC_BUTTON,
                         DFCS_BUTTONPUSH | ((item.itemState & ODS_SELECTED) ? DFCS_PUSHED : 0));
    }
    std::string caption = text();
    if (!caption.empty()) {
        SetBkMode(item.hDC, TRANSPARENT);
        SetTextColor(item.hDC, (item.itemState & ODS_DISABLED)
                                   ? GetSysColor(COLOR_GRAYTEXT)
                                   : fontColor().value_or(GetSysColor(COLOR_BTNTEXT)));
        // The caption moves one pixel right and down with the press.
        if (item.itemState & ODS_SELECTED)
            OffsetRect(&area, 1, 1);
        DrawTextA(item.hDC, caption.c_str(), static_cast<int>(caption.size()), &area,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    return true;
}

LRESULT ImageButton::windowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEMOVE:
        // Leave tracking ends with each WM_MOUSELEAVE, so it is requested again on every entry;
        // testing hot_ avoids a repaint per mouse move.
        if (!hot_) {
            hot_ = true;
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd_, 0};
            _TrackMouseEvent(&track);
            invalidate();
        }
        break;
    case WM_MOUSELEAVE:
        hot_ = false;
        invalidate();
        break;
    case WM_ERASEBKGND:
        return 1;  // the pictures cover the whole button
    }
    return Control::windowProc(message, wParam, lParam);
}

} // namespace ui
