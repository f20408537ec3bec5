/*
 * Formats a millisecond count as hours, minutes and seconds.
 */
#include "scanner/ElapsedTime.h"

namespace {

std::string twoDigits(std::uint32_t value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

} // namespace

std::string ElapsedTimeText(std::uint32_t milliseconds) {
    // Whole hours are dropped here: 3725000 leaves 125 seconds, giving 01:02:05.
    const std::uint32_t seconds = milliseconds / 1000 % 3600;
    return twoDigits(milliseconds / 3600000) + ":" + twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}
