#pragma once
// How a threat's level (the "Level" text of its description, "1" to "5") is shown:
// a name, the caption "High (4)" and the position and colour of the level bar.
#include <string>
#include <string_view>

// "1" Low, "2" Cautious, "3" Moderate, "4" High, "5" Severe; any other text Low.
std::string ThreatLevelName(std::string_view level);

struct BarColour {
    unsigned char red, green, blue;
    bool operator==(const BarColour&) const = default;
};

struct ThreatLevelDisplay {
    std::string caption; // ThreatLevelName + " (" + level + ")"
    int barPosition;     // 0 to 5
    BarColour colour;
};

inline constexpr int threatLevelBarMaximum = 5;

// A level that is not a decimal number still shows its text, with the bar at 0.
ThreatLevelDisplay threatLevelDisplay(std::string_view level);
