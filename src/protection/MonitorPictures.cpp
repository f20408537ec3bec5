#include "protection/MonitorPictures.h"

#include "ui/Font.h"

namespace {

constexpr COLORREF onColor = RGB(0, 128, 0);
constexpr COLORREF offColor = RGB(192, 0, 0);

} // namespace

ui::Bitmap monitoringSwitchPicture(bool on, int width, int height) {
    return ui::paintBitmap(width, height, [=](HDC dc) {
        RECT all{0, 0, width, height};
        const ui::Brush white = ui::solidBrush(RGB(255, 255, 255));
        FillRect(dc, &all, white.get());
        const ui::Pen border(CreatePen(PS_SOLID, 1, RGB(160, 160, 160)));
        {
            const ui::SelectObjectScope pen(dc, border.get());
            const ui::SelectObjectScope brush(dc, GetStockObject(NULL_BRUSH));
            RoundRect(dc, 0, 0, width, height, 8, 8);
        }
        const COLORREF lamp = on ? onColor : offColor;
        const ui::Brush lampBrush = ui::solidBrush(lamp);
        const int diameter = height / 2;
        const int top = (height - diameter) / 2;
        {
            const ui::SelectObjectScope brush(dc, lampBrush.get());
            const ui::SelectObjectScope pen(dc, GetStockObject(NULL_PEN));
            Ellipse(dc, 8, top, 8 + diameter, top + diameter);
        }
        const ui::FontHandle font = ui::createFont({.bold = true});
        const ui::SelectObjectScope selected(dc, font.get());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, lamp);
        RECT text{16 + diameter, 0, width - 6, height};
        DrawTextA(dc, on ? "Active monitoring: on" : "Active monitoring: off", -1, &text,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    });
}
