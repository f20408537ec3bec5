/*
 * Turns a level's text into what the panel displays. The name depends on the exact text, while the
 * bar position comes from parsing it as a number and clamping that to the bar's range; the
 * position then picks the colour. So "4" gives "High (4)", position 4 and full red.
 */
#include "findings/ThreatLevel.h"

#include <algorithm>
#include <optional>

namespace {

// An optional sign and at least one digit, nothing else; large values saturate,
// since they end up clamped to the bar's range anyway.
std::optional<long long> decimalNumber(std::string_view text) {
    std::size_t at = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        at = 1;
    if (at == text.size())
        return std::nullopt;
    long long value = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9')
            return std::nullopt;
        // Capping at each digit keeps value * 10 far below overflow, however many digits follow.
        value = std::min(value * 10 + (text[at] - '0'), 1000000000LL);
    }
    return negative ? -value : value;
}

BarColour colourAt(int position) {
    switch (position) {
    case 1: return {255, 128, 64};
    case 2: return {255, 128, 128};
    case 3: return {255, 72, 72};
    default: return {255, 0, 0};
    }
}

} // namespace

std::string ThreatLevelName(std::string_view level) {
    if (level == "2")
        return "Cautious";
    if (level == "3")
        return "Moderate";
    if (level == "4")
        return "High";
    if (level == "5")
        return "Severe";
    return "Low";
}

ThreatLevelDisplay threatLevelDisplay(std::string_view level) {
    // Text such as "abc" counts as 0, and "-3" is clamped to 0.
    const long long number = decimalNumber(level).value_or(0);
    const int position = static_cast<int>(std::clamp<long long>(number, 0, threatLevelBarMaximum));
    return {ThreatLevelName(level) + " (" + std::string(level) + ")", position, colourAt(position)};
}
