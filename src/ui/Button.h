#pragma once
// A push button; onClick runs when it is pressed (also through BM_CLICK).
#include <functional>

#include "ui/Control.h"

namespace ui {

class Button : public Control {
public:
    Button(const Window& parent, const std::string& name, const std::string& caption,
           const Rect& place)
        : Control(parent, "BUTTON", name, caption, BS_PUSHBUTTON | WS_TABSTOP, 0, place) {}

    std::function<void()> onClick;

    void click() { send(BM_CLICK); }
    void setDefault(bool isDefault) {
        send(BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    }

    void command(WORD code) override {
        if (code == BN_CLICKED && onClick)
            onClick();
    }
};

} // namespace ui
