#pragma once
// A list box with a check box before each item. The check state is the item's data
// (1 checked, 0 not), so that it can be read from outside with LB_GETITEMDATA. A click on
// the box, or the space bar on the selected item, toggles it and runs onClickCheck.
#include <functional>

#include "ui/ListBox.h"

namespace ui {

class CheckListBox : public ListBox {
public:
    CheckListBox(const Window& parent, const std::string& name, const Rect& place,
                 const ListBoxOptions& options = {});

    int addItem(const std::string& item, bool checked = false);
    bool checked(int index) const { return send(LB_GETITEMDATA, static_cast<WPARAM>(index)) == 1; }
    void setChecked(int index, bool checked);

    std::function<void(int index)> onClickCheck;

    bool drawItem(const DRAWITEMSTRUCT& item) override;

protected:
    LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void toggle(int index);
    int itemHeight() const { return static_cast<int>(send(LB_GETITEMHEIGHT)); }
};

} // namespace ui
