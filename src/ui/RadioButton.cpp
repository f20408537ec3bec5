/*
 * Keeps the radio buttons of one parent exclusive by clearing the siblings itself, since a
 * BS_RADIOBUTTON button does not change its check mark when clicked.
 */
#include "ui/RadioButton.h"

namespace ui {

void RadioButton::setChecked(bool checked) {
    send(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED);
    if (!checked)
        return;
    for (HWND sibling = GetWindow(GetParent(hwnd_), GW_CHILD); sibling;
         sibling = GetWindow(sibling, GW_HWNDNEXT))
        if (sibling != hwnd_)
            if (auto* other = dynamic_cast<RadioButton*>(Control::fromHandle(sibling)))
                other->send(BM_SETCHECK, BST_UNCHECKED);
}

void RadioButton::command(WORD code) {
    if (code != BN_CLICKED)
        return;
    // Done before onClick, so that the handler sees the new state.
    setChecked(true);
    if (onClick)
        onClick();
}

} // namespace ui
