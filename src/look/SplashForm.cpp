#include "look/SplashForm.h"

#include "ui/Bitmap.h"
#include "ui/Font.h"

namespace {

const int width = 402;
const int height = 242;

COLORREF blend(COLORREF from, COLORREF to, int step, int steps) {
    auto mix = [&](int a, int b) { return a + (b - a) * step / steps; };
    return RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
               mix(GetBValue(from), GetBValue(to)));
}

void drawText(HDC dc, const char* text, const ui::FontSpec& style, COLORREF color, RECT area) {
    ui::FontHandle font = ui::createFont(style);
    ui::SelectObjectScope selected(dc, font.get());
    SetTextColor(dc, color);
    DrawTextA(dc, text, -1, &area, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// A deep blue gradient with the product's name, a thin light rule and a frame.
ui::Bitmap splashPicture() {
    return ui::paintBitmap(width, height, [](HDC dc) {
        for (int y = 0; y < height; ++y) {
            RECT line{0, y, width, y + 1};
            ui::Brush brush = ui::solidBrush(blend(RGB(16, 42, 96), RGB(52, 104, 176), y, height));
            FillRect(dc, &line, brush.get());
        }
        SetBkMode(dc, TRANSPARENT);
        drawText(dc, "Varnholt", {.face = "Arial", .size = 30, .bold = true}, RGB(255, 255, 255),
                 {0, 28, width, 80});
        drawText(dc, "Spyware, adware and malicious file removal", {.face = "Arial", .size = 9},
                 RGB(200, 220, 255), {0, 82, width, 100});
        RECT rule{40, 112, width - 40, 113};
        ui::Brush light = ui::solidBrush(RGB(120, 160, 220));
        FillRect(dc, &rule, light.get());
        RECT frame{0, 0, width, height};
        ui::Brush dark = ui::solidBrush(RGB(8, 24, 60));
        FrameRect(dc, &frame, dark.get());
    });
}

} // namespace

TSplashForm::TSplashForm()
    : Form({.className = "TSplashForm",
            .caption = "SplashForm",
            .name = "SplashForm",
            .clientWidth = width,
            .clientHeight = height,
            .style = WS_POPUP,
            .exStyle = WS_EX_TOOLWINDOW}),
      lblStatus(*this, "lblStatus", "Please wait, program is loading...", {10, 150, width - 20, 16},
                ui::Alignment::Centre),
      ProgressBar(*this, "ProgressBar", {30, 178, width - 60, 16}, 0, 100, true),
      ProgressBar2(*this, "ProgressBar2", {30, 202, width - 60, 16}, 0, 100, true) {
    setBackgroundPicture(splashPicture());
    lblStatus.setFontColor(RGB(255, 255, 255));
    ProgressBar.setBarColor(RGB(16, 42, 96));
    ProgressBar2.setBarColor(RGB(16, 42, 96));
}

void TSplashForm::showNow() {
    show();
    UpdateWindow(hwnd());
}

void TSplashForm::setStatus(const std::string& status) {
    lblStatus.setText(status);
    UpdateWindow(lblStatus.hwnd());
}
