#pragma once
// The one way the program shows a message box. Flags and results are the Win32 ones
// (MB_YESNO | MB_ICONWARNING, IDYES). Tests install a responder that records the
// question and answers it instead of the user.
#include <functional>
#include <string>
#include <windows.h>

namespace ui {

using MessageBoxResponder =
    std::function<int(const std::string& text, const std::string& caption, UINT flags)>;

// owner nullptr means the active window of this thread, as a modal box should have.
int messageBox(const std::string& text, const std::string& caption, UINT flags,
               HWND owner = nullptr);

// Installs the responder (an empty one restores the real box); returns the previous one.
MessageBoxResponder setMessageBoxResponder(MessageBoxResponder responder);

} // namespace ui
