#pragma once
// A radio button. The radio buttons of one parent form one group: checking one, by the
// user or by setChecked, clears the others. onClick runs on the user's click only.
#include <functional>

#include "ui/Control.h"

namespace ui {

class RadioButton : public Control {
public:
    RadioButton(const Window& parent, const std::string& name, const std::string& caption,
                const Rect& place, bool checked = false)
        : Control(parent, "BUTTON", name, caption, BS_RADIOBUTTON | WS_TABSTOP, 0, place) {
        if (checked)
            setChecked(true);
    }

    bool checked() const { return send(BM_GETCHECK) == BST_CHECKED; }
    void setChecked(bool checked);

    std::function<void()> onClick;

    void command(WORD code) override;
};

} // namespace ui
