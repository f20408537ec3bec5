#pragma once
// A filled and outlined rectangle behind its sibling controls, such as the frame line
// around a borderless window.
#include <optional>

#include "ui/PaintedControl.h"

namespace ui {

class Shape : public PaintedControl {
public:
    // fill nullopt: hollow, the parent's background shows through.
    Shape(const Window& parent, const std::string& name, const Rect& place,
          std::optional<COLORREF> fill, COLORREF pen = RGB(0, 0, 0), int penWidth = 1);

    void setFill(std::optional<COLORREF> fill) {
        fill_ = fill;
        invalidate();
    }
    void setPen(COLORREF color, int width) {
        pen_ = color;
        penWidth_ = width;
        invalidate();
    }

protected:
    void paint(HDC dc, const RECT& client) override;

private:
    std::optional<COLORREF> fill_;
    COLORREF pen_;
    int penWidth_;
};

} // namespace ui
