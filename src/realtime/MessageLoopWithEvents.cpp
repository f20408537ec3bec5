#include "realtime/MessageLoopWithEvents.h"

int runMessageLoopWithEvents(const std::vector<HANDLE>& events, const std::function<void()>& onEvent,
                             HWND dialogWindow) {
    const DWORD count = static_cast<DWORD>(events.size());
    for (;;) {
        const DWORD woken = MsgWaitForMultipleObjects(count, events.data(), FALSE, INFINITE, QS_ALLINPUT);
        if (woken < WAIT_OBJECT_0 + count) {
            onEvent();
            continue;
        }
        if (woken == WAIT_FAILED)
            Sleep(100);  // never spins: the messages are still taken below
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                return static_cast<int>(message.wParam);
            if (dialogWindow && IsDialogMessageA(dialogWindow, &message))
                continue;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}
