#include "look/WaitForm.h"

namespace {
const int width = 360;
const int height = 54;
const COLORREF fill = RGB(255, 255, 238);
} // namespace

TWaitForm::TWaitForm(HWND owner)
    : Form({.className = "TWaitForm",
            .caption = "WaitForm",
            .name = "WaitForm",
            .clientWidth = width,
            .clientHeight = height,
            .style = WS_POPUP,
            .exStyle = WS_EX_TOOLWINDOW,
            .color = fill,
            .owner = owner,
            .cursor = LoadCursor(nullptr, IDC_WAIT)}),
      Shape1(*this, "Shape1", {0, 0, width, height}, fill, RGB(0, 0, 128), 1),
      Label1(*this, "Label1", "Please wait while restoring backup...", {4, 10, width - 8, 16},
             ui::Alignment::Centre),
      Label2(*this, "Label2", "(this may take a few minutes so please be patient)",
             {4, 29, width - 8, 16}, ui::Alignment::Centre) {
    Label1.setFont({.bold = true});
}

void TWaitForm::showNow() {
    show();
    UpdateWindow(hwnd());
}
