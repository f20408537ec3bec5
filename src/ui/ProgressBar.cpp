/*
 * Draws a bar whose width follows the position's share of the range, and maps the system's
 * progress bar messages onto the setters that callers also use directly. percentage() feeds both
 * the bar's width and the text, so the two agree.
 */
#include "ui/ProgressBar.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>

namespace ui {

void ProgressBar::setRange(int minimum, int maximum) {
    minimum_ = minimum;
    // A reversed range collapses to its minimum: 10 to 5 becomes 10 to 10. std::clamp in
    // setPosition requires that the lower limit not exceed the upper.
    maximum_ = std::max(minimum, maximum);
    setPosition(position_);
}

void ProgressBar::setPosition(int position) {
    int clamped = std::clamp(position, minimum_, maximum_);
    if (clamped == position_)
        return;
    position_ = clamped;
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void ProgressBar::setBarColor(COLORREF color) {
    bar_ = color;
    invalidate();
}

int ProgressBar::percentage() const {
    // An empty range would divide by zero below.
    if (maximum_ == minimum_)
        return 0;
    // The product is formed in 64 bits, so large ranges do not overflow it. The division drops the
    // fraction: position 2 in 0 to 3 gives 200 / 3 = 66.
    return static_cast<int>(100LL * (position_ - minimum_) / (maximum_ - minimum_));
}

void ProgressBar::paint(HDC dc, const RECT& client) {
    RECT inside = client;
    FrameRect(dc, &inside, GetSysColorBrush(COLOR_BTNSHADOW));
    InflateRect(&inside, -1, -1);
    FillRect(dc, &inside, GetSysColorBrush(COLOR_WINDOW));
    RECT filled = inside;
    filled.right = inside.left + (inside.right - inside.left) * percentage() / 100;
    Brush brush = solidBrush(bar_);
    FillRect(dc, &filled, brush.get());
    if (!showPercentage_)
        return;
    std::string text = std::to_string(percentage()) + "%";
    // The text in the window colour over the bar and in the bar colour beyond it.
    HRGN left = CreateRectRgnIndirect(&filled);
    SelectClipRgn(dc, left);
    SetTextColor(dc, GetSysColor(COLOR_WINDOW));
    // Both passes centre the text in inside, not in their own part, so the two halves of a digit
    // cut by the bar's end meet.
    DrawTextA(dc, text.c_str(), -1, &inside, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    RECT rest = inside;
    rest.left = filled.right;
    HRGN right = CreateRectRgnIndirect(&rest);
    SelectClipRgn(dc, right);
    SetTextColor(dc, bar_);
    DrawTextA(dc, text.c_str(), -1, &inside, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectClipRgn(dc, nullptr);
    // SelectClipRgn works on a copy, so both regions still have to be deleted here.
    DeleteObject(left);
    DeleteObject(right);
}

LRESULT ProgressBar::windowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case PBM_SETRANGE32:
        setRange(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    case PBM_SETRANGE: {
        LRESULT previous = MAKELPARAM(minimum_, maximum_);
        setRange(LOWORD(lParam), HIWORD(lParam));
        return previous;
    }
    case PBM_DELTAPOS: {
        int previous = position_;
        // The cast restores the sign, so a negative step moves the bar back.
        setPosition(position_ + static_cast<int>(wParam));
        return previous;
    }
    case PBM_GETRANGE:
        return wParam ? minimum_ : maximum_;
    case PBM_SETPOS: {
        int previous = position_;
        setPosition(static_cast<int>(wParam));
        return previous;
    }
    case PBM_GETPOS:
        return position_;
    case PBM_SETBARCOLOR: {
        COLORREF previous = bar_;
        setBarColor(static_cast<COLORREF>(lParam));
        return previous;
    }
    }
    return PaintedControl::windowProc(message, wParam, lParam);
}

} // namespace ui
