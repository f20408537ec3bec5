#pragma once
// The thread's message loops: the main one, the modal one of a window shown over its
// owner, and the drain that long operations call between items so that the windows
// keep painting and Stop buttons can be pressed.
#include <windows.h>

#include <functional>

namespace ui {

// Dispatches every message waiting in the queue, then returns. A quit request found
// on the way is put back so that the main loop still ends.
void ProcessMessages();

// Runs until the quit message; returns its exit code.
int runMessageLoop();

struct ModalHooks {
    // Once the window is shown and in front.
    std::function<void()> shown;
    // Sees every message first; true when it handled the message itself.
    std::function<bool(const MSG&)> takeMessage;
};

// Shows the window and runs its messages until `finished()` holds: the owner is
// disabled meanwhile (when it was enabled), keys go through the dialog manager (Tab,
// Enter, Esc). A quit request ends the loop and is put back for the main loop; an error
// of the queue ends it with a quit request of exit code 1. The owner is enabled again
// before the window hides, so that the system activates the owner and not another
// program's window.
void runModal(HWND window, HWND owner, const std::function<bool()>& finished, const ModalHooks& hooks = {});

} // namespace ui
