#include "monitor/IdleWindow.h"

bool isInIdleWindow(std::uint32_t tickNow, std::uint32_t lastInput) {
    const std::uint32_t idle = tickNow - lastInput;
    return idle >= idleWindowStart && idle <= idleWindowEnd;
}
