#pragma once
// A hidden window that only receives messages, for the parts without a window of their
// own: timers and the tray icon. Its handler's exceptions go to the exception handler.
#include <functional>
#include <optional>
#include <windows.h>

namespace ui {

class MessageWindow {
public:
    using Handler = std::function<std::optional<LRESULT>(UINT message, WPARAM, LPARAM)>;

    // broadcasts: a hidden top-level window, which also gets messages sent to all windows
    // ("TaskbarCreated"); otherwise a message-only window where the system has them.
    explicit MessageWindow(Handler handler, bool broadcasts = false);
    ~MessageWindow();
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;

    HWND hwnd() const { return hwnd_; }

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    Handler handler_;
    HWND hwnd_ = nullptr;
};

} // namespace ui
