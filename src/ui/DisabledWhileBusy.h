#pragma once
// Disables a window (the main window around long work, so that no click starts other
// work meanwhile) for the life of the scope, and enables it again however the work ends.
// Declared before the wait window of the work, it enables the window after that one is gone.
#include <windows.h>

namespace ui {

class DisabledWhileBusy {
public:
    explicit DisabledWhileBusy(HWND window) : window_(window) { EnableWindow(window_, FALSE); }
    ~DisabledWhileBusy() { EnableWindow(window_, TRUE); }
    DisabledWhileBusy(const DisabledWhileBusy&) = delete;
    DisabledWhileBusy& operator=(const DisabledWhileBusy&) = delete;

private:
    HWND window_;
};

} // namespace ui
