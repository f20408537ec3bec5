#pragma once
// A button drawn from four pictures: normal, highlighted (pointer over it), pressed and
// disabled, with its caption (if any) centred over the picture and a hint. onClick as
// for every button, BM_CLICK included.
#include <functional>

#include "ui/Bitmap.h"
#include "ui/Control.h"
#include "ui/Tooltip.h"

namespace ui {

struct ButtonPictures {
    Bitmap normal;
    Bitmap highlight;
    Bitmap pressed;
    Bitmap disabled;
};

class ImageButton : public Control {
public:
    ImageButton(const Window& parent, const std::string& name, const std::string& caption,
                const Rect& place, ButtonPictures pictures = {})
        : Control(parent, "BUTTON", name, caption, BS_OWNERDRAW | WS_TABSTOP, 0, place),
          pictures_(std::move(pictures)) {}

    void setPictures(ButtonPictures pictures) {
        pictures_ = std::move(pictures);
        invalidate();
    }
    void setHint(const std::string& hint) { hint_.set(hwnd_, hint); }
    const std::string& hint() const { return hint_.text(); }
    bool highlighted() const { return hot_; }

    void click() { send(BM_CLICK); }
    std::function<void()> onClick;

    void command(WORD code) override {
        if (code == BN_CLICKED && onClick)
            onClick();
    }
    bool drawItem(const DRAWITEMSTRUCT& item) override;

protected:
    LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    ButtonPictures pictures_;
    Tooltip hint_;
    bool hot_ = false;
};

} // namespace ui
