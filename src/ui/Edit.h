/*
 * Wraps the system's EDIT class; change notifications that the parent hands to command() end in
 * the onChange callback.
 */
#pragma once
// A one-line text field; onChange runs after every change of its text.
#include <functional>

#include "ui/Control.h"

namespace ui {

class Edit : public Control {
public:
    Edit(const Window& parent, const std::string& name, const Rect& place,
         const std::string& text = "")
        : Control(parent, "EDIT", name, text, ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
                  place) {}

    bool readOnly() const { return (GetWindowLongA(hwnd_, GWL_STYLE) & ES_READONLY) != 0; }
    void setReadOnly(bool readOnly) { send(EM_SETREADONLY, readOnly); }
    void setMaxLength(int length) { send(EM_LIMITTEXT, static_cast<WPARAM>(length)); }
    // A start of 0 with an end of -1 selects the whole text.
    void selectAll() { send(EM_SETSEL, 0, -1); }

    std::function<void()> onChange;

    void command(WORD code) override {
        // Calling an empty std::function would throw, hence the test. EN_CHANGE also follows a
        // text set by the program.
        if (code == EN_CHANGE && onChange)
            onChange();
    }
};

} // namespace ui
