#pragma once
// The form-placement store of the main window: its position and state, and named
// properties of other parts (check boxes), kept in section [Settings] of a settings
// file. Restored at the first show, saved when the window is destroyed.
#include <string>
#include <vector>
#include <windows.h>

#include "ui/CheckBox.h"

class FormPlacement {
public:
    void setFile(std::string path) { file_ = std::move(path); }
    // Keeps the box's state under this key, e.g. "chkAutoStartMonitor.Checked".
    void storeCheckBox(std::string key, ui::CheckBox& box);

    // A stored position is used only when the whole window fits on the work area there;
    // a stored minimised state starts normal (starting minimised is the " /s" switch's).
    void restore(HWND window) const;
    void save(HWND window, bool minimised) const;

private:
    struct StoredCheckBox {
        std::string key;
        ui::CheckBox* box;
    };
    std::string file_;
    std::vector<StoredCheckBox> checkBoxes_;
};
