#include "ui/MessageLoop.h"

#include <windows.h>

namespace ui {
namespace {

// Tab and Shift+Tab move the focus between the controls marked WS_TABSTOP in the order
// they were created. Controls are stacked in that order, later ones on top, and the
// dialog manager walks the stack from the top: its "previous" is the next one created.
bool moveFocusOnTab(const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB)
        return false;
    HWND root = message.hwnd;
    while (root && (GetWindowLongA(root, GWL_STYLE) & WS_CHILD))
        root = GetParent(root);
    if (!root || root == message.hwnd)
        return false;
    bool backwards = GetKeyState(VK_SHIFT) < 0;
    HWND next = GetNextDlgTabItem(root, GetFocus(), backwards ? FALSE : TRUE);
    if (!next)
        return false;
    SetFocus(next);
    return true;
}

void dispatch(const MSG& message) {
    if (moveFocusOnTab(message))
        return;
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

} // namespace

void ProcessMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        dispatch(message);
    }
}

int runMessageLoop() {
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        dispatch(message);
    return static_cast<int>(message.wParam);
}

void runModal(HWND window, HWND owner, const std::function<bool()>& finished, const ModalHooks& hooks) {
    const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled)
        EnableWindow(owner, FALSE);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    if (hooks.shown)
        hooks.shown();
    MSG message;
    while (!finished()) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got <= 0) {
            PostQuitMessage(got == 0 ? static_cast<int>(message.wParam) : 1);
            break;
        }
        if (hooks.takeMessage && hooks.takeMessage(message))
            continue;
        if (!IsDialogMessageA(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    if (ownerWasEnabled)
        EnableWindow(owner, TRUE);
    if (owner)
        SetForegroundWindow(owner);
    ShowWindow(window, SW_HIDE);
}

} // namespace ui
