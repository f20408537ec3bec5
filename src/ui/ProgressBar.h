#pragma once
// A bar that fills from the left in its own colour (the threat level's colours, the
// loading percentages), optionally with the percentage written in the middle. It is
// drawn by the toolkit, so that the colour shows under every visual style, and it
// answers the progress bar messages (PBM_GETPOS, PBM_SETPOS, ...) like the system's.
#include "ui/PaintedControl.h"

namespace ui {

class ProgressBar : public PaintedControl {
public:
    ProgressBar(const Window& parent, const std::string& name, const Rect& place, int minimum = 0,
                int maximum = 100, bool showPercentage = false)
        : PaintedControl(parent, "VarnholtProgressBar", name, "", place),
          minimum_(minimum),
          maximum_(maximum),
          showPercentage_(showPercentage) {}

    void setRange(int minimum, int maximum);
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    int position() const { return position_; }
    // Clamped to the range.
    void setPosition(int position);
    void setBarColor(COLORREF color);
    // The percentage of the range the position stands for, 0 to 100.
    int percentage() const;

protected:
    void paint(HDC dc, const RECT& client) override;
    LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int minimum_;
    int maximum_;
    int position_ = 0;
    bool showPercentage_;
    COLORREF bar_ = RGB(0, 0, 128);
};

} // namespace ui
