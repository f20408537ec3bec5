#pragma once
// Letting windows work while a test waits: timers fire, posted messages arrive.
#include <functional>

namespace testsupport {

// Dispatches messages for the given time.
void pumpMessagesFor(int milliseconds);
// Dispatches messages until done() holds or the time is up; returns done().
bool pumpMessagesUntil(const std::function<bool()>& done, int timeoutMilliseconds = 5000);

} // namespace testsupport
