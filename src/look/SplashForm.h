#pragma once
// The window shown while the program loads its databases: a picture, a status line and
// two percentage bars (the signature database and the virus patterns).
#include <string>

#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/ProgressBar.h"

class TSplashForm : public ui::Form {
public:
    TSplashForm();

    // Shows the window and paints it at once, before the loading keeps the thread busy.
    void showNow();
    // Sets the status line and repaints it at once.
    void setStatus(const std::string& status);

    ui::Label lblStatus;
    ui::ProgressBar ProgressBar;
    ui::ProgressBar ProgressBar2;
};
