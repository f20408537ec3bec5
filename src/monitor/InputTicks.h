#pragma once
// The two tick counts behind the idle time, read from the system or given by a test.
#include <cstdint>
#include <functional>

struct InputTicks {
    std::uint32_t now = 0;       // the system's tick count, ms
    std::uint32_t lastInput = 0; // the tick count of the last keyboard or mouse input
};

using InputTicksSource = std::function<InputTicks()>;

// GetTickCount and GetLastInputInfo. The latter exists from Windows 2000 on and is
// looked up at run time, so the program still starts on older systems; there the last
// input is the last reading that saw the mouse pointer move or a key pressed (readings
// come every few seconds, which the four idle hours do not notice).
InputTicks systemInputTicks();
