#pragma once
// The window that stands for the whole program on the task bar, titled "Varnholt". The
// main window is owned by it, so it has no task-bar button of its own and is hidden and
// shown with it when the program is minimised and restored.
#include <functional>

#include "ui/Form.h"

class ApplicationWindow : public ui::Form {
public:
    ApplicationWindow();

    void minimize() { ShowWindow(hwnd(), SW_MINIMIZE); }
    void restore() { ShowWindow(hwnd(), SW_RESTORE); }
    void hideTaskbarButton() { ShowWindow(hwnd(), SW_HIDE); }
    void showTaskbarButton() { ShowWindow(hwnd(), SW_SHOWNA); }
    bool minimized() const { return IsIconic(hwnd()) != FALSE; }

    // The user minimised or restored the program from its task-bar button or menu.
    std::function<void()> onMinimizeRequest;
    std::function<void()> onRestored;
    // The task-bar button's "Close".
    std::function<void()> onCloseRequest;
    // The program became active: the main window takes the focus.
    std::function<void()> onActivated;

protected:
    std::optional<LRESULT> handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};
