#pragma once
// A frame with a caption around a group of controls (which stay children of the parent).
#include "ui/Control.h"

namespace ui {

class GroupBox : public Control {
public:
    GroupBox(const Window& parent, const std::string& name, const std::string& caption,
             const Rect& place)
        : Control(parent, "BUTTON", name, caption, BS_GROUPBOX, 0, place) {}
};

} // namespace ui
