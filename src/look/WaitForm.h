#pragma once
// The small "please wait" window that long operations show, without making it modal,
// while the main window is disabled: callers set the two texts, show it and free it.
// The hourglass shows over all of it.
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Shape.h"

class TWaitForm : public ui::Form {
public:
    // owner: the window the wait window stays above (usually the main window).
    explicit TWaitForm(HWND owner = nullptr);

    // Shows the window and paints it at once.
    void showNow();

    ui::Shape Shape1;
    ui::Label Label1;
    ui::Label Label2;
};
