#pragma once
// A picture; clicks and mouse events as on every painted control (header dragging,
// clickable pictures). Without a picture it shows its parent's background.
#include "ui/Bitmap.h"
#include "ui/PaintedControl.h"

namespace ui {

class Image : public PaintedControl {
public:
    Image(const Window& parent, const std::string& name, const Rect& place,
          Bitmap picture = Bitmap())
        : PaintedControl(parent, "VarnholtImage", name, "", place), picture_(std::move(picture)) {}

    void setPicture(Bitmap picture) {
        picture_ = std::move(picture);
        invalidate();
    }
    HBITMAP picture() const { return picture_.get(); }
    // Centres the picture in the bounds instead of placing it at the top-left.
    void setCentred(bool centred) {
        centred_ = centred;
        invalidate();
    }

protected:
    void paint(HDC dc, const RECT& client) override;

private:
    Bitmap picture_;
    bool centred_ = false;
};

} // namespace ui
