#pragma once
// A bar that fills from the left: percentages of loading, the threat level.
#include <windows.h>

#include <commctrl.h>

#include "ui/Control.h"

namespace ui {

class ProgressBar : public Control {
public:
    ProgressBar(const Window& parent, const std::string& name, const Rect& place, int minimum = 0,
                int maximum = 100)
        : Control(parent, PROGRESS_CLASSA, name, "", PBS_SMOOTH, 0, place) {
        setRange(minimum, maximum);
    }

    void setRange(int minimum, int maximum) {
        send(PBM_SETRANGE32, static_cast<WPARAM>(minimum), maximum);
    }
    int minimum() const { return static_cast<int>(send(PBM_GETRANGE, TRUE)); }
    int maximum() const { return static_cast<int>(send(PBM_GETRANGE, FALSE)); }
    int position() const { return static_cast<int>(send(PBM_GETPOS)); }
    void setPosition(int position) { send(PBM_SETPOS, static_cast<WPARAM>(position)); }
    void setBarColor(COLORREF color) { send(PBM_SETBARCOLOR, 0, static_cast<LPARAM>(color)); }
    void setBackgroundColor(COLORREF color) { send(PBM_SETBKCOLOR, 0, static_cast<LPARAM>(color)); }
};

} // namespace ui
