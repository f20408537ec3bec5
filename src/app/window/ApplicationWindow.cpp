/*
 * Turns the task-bar window's system commands and activation into callbacks, and returns nullopt
 * for messages it does not handle. Minimise and close are not carried out here: returning 0 ends
 * them, and the callback decides what happens.
 */
#include "app/window/ApplicationWindow.h"

ApplicationWindow::ApplicationWindow()
    : Form({.className = "VarnholtApplication",
            .caption = "Varnholt",
            .clientWidth = 0,
            .clientHeight = 0,
            .style = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX,
            .centred = true,
            .icon = LoadIconA(GetModuleHandleA(nullptr), "MAINICON")}) {}

std::optional<LRESULT> ApplicationWindow::handleMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of wParam itself, so they are masked off before the
        // comparison.
        switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
            if (onMinimizeRequest)
                onMinimizeRequest();
            return 0;
        case SC_RESTORE:
            restore();
            if (onRestored)
                onRestored();
            return 0;
        case SC_CLOSE:
            if (onCloseRequest)
                onCloseRequest();
            return 0;
        }
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && onActivated)
            onActivated();
        return 0;
    }
    return std::nullopt;
}
