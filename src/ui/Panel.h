#pragma once
// A rectangle that holds other controls (notebook pages, groups) and may show a centred
// caption (counter panels) with a bevel. Controls placed on it send it their
// notifications, which it passes on like a form.
#include "ui/Container.h"
#include "ui/PaintedControl.h"

namespace ui {

enum class Bevel { None, Lowered, Raised };

class Panel : public PaintedControl {
public:
    Panel(const Window& parent, const std::string& name, const Rect& place,
          COLORREF color = GetSysColor(COLOR_BTNFACE), const std::string& caption = "")
        : PaintedControl(parent, "VarnholtPanel", name, caption, place, WS_CLIPCHILDREN,
                         WS_EX_CONTROLPARENT),
          background_(color) {}

    void setColor(COLORREF color) {
        background_.setColor(color);
        invalidate();
    }
    COLORREF backgroundColor() const { return background_.color(); }
    void setPicture(Bitmap picture) {
        background_.setPicture(std::move(picture));
        invalidate();
    }
    void setBevel(Bevel bevel) {
        bevel_ = bevel;
        invalidate();
    }

protected:
    void paintBackground(HDC dc, const RECT& client) override { background_.paint(dc, client); }
    void paint(HDC dc, const RECT& client) override;
    LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    Background background_;
    Bevel bevel_ = Bevel::None;
};

} // namespace ui
