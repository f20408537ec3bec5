#pragma once
// A drop-down list to choose one text from; onChange runs when the user picks another.
#include <functional>
#include <string>

#include "ui/Control.h"

namespace ui {

class ComboBox : public Control {
public:
    // place.height is the closed height; the list drops below it.
    ComboBox(const Window& parent, const std::string& name, const Rect& place,
             int droppedHeight = 200)
        : Control(parent, "COMBOBOX", name, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0,
                  {place.x, place.y, place.width, place.height + droppedHeight}) {}

    int addItem(const std::string& item) {
        return static_cast<int>(send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str())));
    }
    void clear() { send(CB_RESETCONTENT); }
    int count() const { return static_cast<int>(send(CB_GETCOUNT)); }
    std::string item(int index) const;

    // -1: nothing chosen.
    int itemIndex() const { return static_cast<int>(send(CB_GETCURSEL)); }
    void setItemIndex(int index) { send(CB_SETCURSEL, static_cast<WPARAM>(index)); }

    std::function<void()> onChange;

    void command(WORD code) override {
        if (code == CBN_SELCHANGE && onChange)
            onChange();
    }
};

} // namespace ui
