#pragma once
// The program's message loop, which also wakes when one of the events fires
// (MsgWaitForMultipleObjects), so registry notifications are taken at once and the
// program otherwise sleeps. Dialog keys (Tab, Enter) go to the window given.
#include <windows.h>

#include <functional>
#include <vector>

// Runs until the quit message; returns its exit code.
int runMessageLoopWithEvents(const std::vector<HANDLE>& events, const std::function<void()>& onEvent,
                             HWND dialogWindow);
