#pragma once
// When the active monitor asks for a full scan: after four hours without user input,
// within a window of three seconds so that one idle spell gives at most one request
// against the five-second timer.
#include <cstdint>

inline constexpr std::uint32_t idleWindowStart = 14'400'000; // ms, four hours
inline constexpr std::uint32_t idleWindowEnd = 14'403'000;   // ms, both ends included

// The idle time is tickNow - lastInput in unsigned 32-bit arithmetic, so a tick count
// that wrapped past 2^32 since the last input still gives the right time.
bool isInIdleWindow(std::uint32_t tickNow, std::uint32_t lastInput);
