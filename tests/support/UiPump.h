#pragma once
// Letting windows work while a test waits: timers fire, posted messages arrive.
#include <functional>
#include <string>

namespace testsupport {

// Dispatches messages for the given time.
void pumpMessagesFor(int milliseconds);
// Dispatches messages until done() holds or the time is up; returns done().
bool pumpMessagesUntil(const std::function<bool()>& done, int timeoutMilliseconds = 5000);
// Waits for an event instead of a fixed time: dispatches messages until done() holds.
// The time-out is generous, for a machine under load, and fails the test, naming what
// did not happen. Returns done().
bool waitFor(const std::function<bool()>& done, const std::string& what, int timeoutMilliseconds = 30000);

} // namespace testsupport
