#pragma once
// A text on its parent's background: alignment, word wrap, font and font colour (red
// for counters that found something). onClick makes it a link; LinkLabel looks like one.
#include "ui/PaintedControl.h"

namespace ui {

enum class Alignment { Left, Centre, Right };

class Label : public PaintedControl {
public:
    Label(const Window& parent, const std::string& name, const std::string& caption,
          const Rect& place, Alignment alignment = Alignment::Left)
        : PaintedControl(parent, "VarnholtLabel", name, caption, place),
          alignment_(alignment) {}

    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment) {
        alignment_ = alignment;
        invalidate();
    }
    // Breaks lines at word boundaries inside the bounds (on by default); explicit line
    // breaks (CR LF) always count.
    void setWordWrap(bool wrap) {
        wordWrap_ = wrap;
        invalidate();
    }
    // Centres the text vertically (single line only).
    void setVerticalCentre(bool centre) {
        verticalCentre_ = centre;
        invalidate();
    }

protected:
    void paint(HDC dc, const RECT& client) override;

private:
    Alignment alignment_;
    bool wordWrap_ = true;
    bool verticalCentre_ = false;
};

// A label that reads as a link: underlined, blue, the hand pointer.
class LinkLabel : public Label {
public:
    LinkLabel(const Window& parent, const std::string& name, const std::string& caption,
              const Rect& place, const FontSpec& font = {});
};

} // namespace ui
