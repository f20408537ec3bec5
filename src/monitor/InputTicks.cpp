#include "monitor/InputTicks.h"

#include <windows.h>

namespace {

using GetLastInputInfoFunction = BOOL(WINAPI*)(LASTINPUTINFO*);

GetLastInputInfoFunction lastInputInfoFunction() {
    static const auto function = reinterpret_cast<GetLastInputInfoFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetLastInputInfo")));
    return function;
}

} // namespace

InputTicks systemInputTicks() {
    InputTicks ticks;
    ticks.now = GetTickCount();
    ticks.lastInput = ticks.now;
    LASTINPUTINFO info{};
    info.cbSize = sizeof info;
    if (const auto getLastInputInfo = lastInputInfoFunction(); getLastInputInfo && getLastInputInfo(&info))
        ticks.lastInput = info.dwTime;
    return ticks;
}
