#pragma once
// The scan clock of the Scanning page.
#include <cstdint>
#include <string>

// "HH:MM:SS" for a duration in milliseconds; the hours grow past two digits
// (100 hours read 100:00:00).
std::string ElapsedTimeText(std::uint32_t milliseconds);
