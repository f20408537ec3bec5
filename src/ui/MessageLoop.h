#pragma once
// The thread's message loop, and the drain that long operations call between items so
// that the windows keep painting and Stop buttons can be pressed.
namespace ui {

// Dispatches every message waiting in the queue, then returns. A quit request found
// on the way is put back so that the main loop still ends.
void ProcessMessages();

// Runs until the quit message; returns its exit code.
int runMessageLoop();

} // namespace ui
