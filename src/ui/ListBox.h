#pragma once
// A list of texts. onClick runs when the user changes the selection, onDoubleClick on a
// double click.
#include <functional>
#include <string>
#include <vector>

#include "ui/Control.h"

namespace ui {

struct ListBoxOptions {
    bool sorted = false;
    bool multiSelect = false;  // extended selection with Shift and Ctrl
    // A scroll bar for lines wider than the box, over the width setHorizontalExtent gives
    // (the system reads the style once, at creation).
    bool horizontalScrollBar = false;
};

class ListBox : public Control {
public:
    ListBox(const Window& parent, const std::string& name, const Rect& place,
            const ListBoxOptions& options = {})
        : ListBox(parent, name, place, options, 0) {}

    int addItem(const std::string& item) {
        return static_cast<int>(send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str())));
    }
    void insertItem(int index, const std::string& item) {
        send(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item.c_str()));
    }
    void deleteItem(int index) { send(LB_DELETESTRING, static_cast<WPARAM>(index)); }
    void clear() { send(LB_RESETCONTENT); }
    int count() const { return static_cast<int>(send(LB_GETCOUNT)); }
    std::string item(int index) const;

    // Single selection: the selected item or -1. Multiple selection: the focused item.
    int itemIndex() const {
        return static_cast<int>(send(multiSelect() ? LB_GETCARETINDEX : LB_GETCURSEL));
    }
    void setItemIndex(int index) { send(LB_SETCURSEL, static_cast<WPARAM>(index)); }
    bool selected(int index) const { return send(LB_GETSEL, static_cast<WPARAM>(index)) > 0; }
    void setSelected(int index, bool selected) {
        if (multiSelect())
            send(LB_SETSEL, selected, index);
        else
            send(LB_SETCURSEL, selected ? static_cast<WPARAM>(index) : static_cast<WPARAM>(-1));
    }
    int selectedCount() const;
    // Multiple selection: the indexes of the selected items, in order.
    std::vector<int> selectedIndexes() const;

    // The width the list scrolls over horizontally.
    void setHorizontalExtent(int pixels) { send(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(pixels)); }
    void setItemHeight(int pixels) { send(LB_SETITEMHEIGHT, 0, pixels); }

    std::function<void()> onClick;
    std::function<void()> onDoubleClick;

    void command(WORD code) override {
        if (code == LBN_SELCHANGE && onClick)
            onClick();
        else if (code == LBN_DBLCLK && onDoubleClick)
            onDoubleClick();
    }

protected:
    ListBox(const Window& parent, const std::string& name, const Rect& place,
            const ListBoxOptions& options, DWORD extraStyle);

    bool multiSelect() const { return (GetWindowLongA(hwnd_, GWL_STYLE) & LBS_EXTENDEDSEL) != 0; }
};

} // namespace ui
