#include "ui/CheckListBox.h"

#include <windowsx.h>

#include <algorithm>

namespace ui {

CheckListBox::CheckListBox(const Window& parent, const std::string& name, const Rect& place,
                           const ListBoxOptions& options)
    : ListBox(parent, name, place, options, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS) {
    // The height asked for while the window was being created came too early for this
    // object; set it from the font now.
    HDC dc = GetDC(hwnd_);
    HGDIOBJ old = SelectObject(dc, font());
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    setItemHeight(std::max<LONG>(metrics.tmHeight + 2, 16));
}

int CheckListBox::addItem(const std::string& item, bool checked) {
    int index = ListBox::addItem(item);
    if (index >= 0)
        send(LB_SETITEMDATA, static_cast<WPARAM>(index), checked ? 1 : 0);
    return index;
}

void CheckListBox::setChecked(int index, bool checked) {
    send(LB_SETITEMDATA, static_cast<WPARAM>(index), checked ? 1 : 0);
    RECT item;
    if (send(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) != LB_ERR)
        InvalidateRect(hwnd_, &item, FALSE);
}

void CheckListBox::toggle(int index) {
    if (index < 0 || index >= count())
        return;
    setChecked(index, !checked(index));
    if (onClickCheck)
        onClickCheck(index);
}

bool CheckListBox::drawItem(const DRAWITEMSTRUCT& item) {
    if (item.itemID == static_cast<UINT>(-1))
        return true;
    RECT area = item.rcItem;
    bool isSelected = (item.itemState & ODS_SELECTED) != 0;
    FillRect(item.hDC, &area, GetSysColorBrush(isSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));

    int box = std::min<int>(13, area.bottom - area.top - 2);
    RECT check{area.left + 2, area.top + (area.bottom - area.top - box) / 2, 0, 0};
    check.right = check.left + box;
    check.bottom = check.top + box;
    DrawFrameControl(item.hDC, &check, DFC_BUTTON,
                     DFCS_BUTTONCHECK | DFCS_FLAT | (checked(static_cast<int>(item.itemID)) ? DFCS_CHECKED : 0));

    std::string caption = this->item(static_cast<int>(item.itemID));
    RECT textArea = area;
    textArea.left = check.right + 4;
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(!enabled()   ? COLOR_GRAYTEXT
                                       : isSelected ? COLOR_HIGHLIGHTTEXT
                                                    : COLOR_WINDOWTEXT));
    DrawTextA(item.hDC, caption.c_str(), static_cast<int>(caption.size()), &textArea,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (item.itemState & ODS_FOCUS)
        DrawFocusRect(item.hDC, &area);
    return true;
}

LRESULT CheckListBox::windowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
        LRESULT result = defaultProc(message, wParam, lParam);
        int x = GET_X_LPARAM(lParam);
        LRESULT hit = send(LB_ITEMFROMPOINT, 0, lParam);
        // HIWORD set: the point lies below the last item.
        if (HIWORD(hit) == 0 && x < itemHeight() + 2)
            toggle(LOWORD(hit));
        return result;
    }
    if (message == WM_KEYDOWN && wParam == VK_SPACE) {
        toggle(itemIndex());
        return 0;
    }
    return ListBox::windowProc(message, wParam, lParam);
}

} // namespace ui
