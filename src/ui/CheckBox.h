#pragma once
// A check box; onClick runs when the user (or BM_CLICK) toggles it, not on setChecked.
#include <functional>

#include "ui/Control.h"

namespace ui {

class CheckBox : public Control {
public:
    CheckBox(const Window& parent, const std::string& name, const std::string& caption,
             const Rect& place, bool checked = false)
        : Control(parent, "BUTTON", name, caption, BS_AUTOCHECKBOX | WS_TABSTOP, 0, place) {
        setChecked(checked);
    }

    bool checked() const { return send(BM_GETCHECK) == BST_CHECKED; }
    void setChecked(bool checked) { send(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED); }

    std::function<void()> onClick;

    void command(WORD code) override {
        if (code == BN_CLICKED && onClick)
            onClick();
    }
};

} // namespace ui
