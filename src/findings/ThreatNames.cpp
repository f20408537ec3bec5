/*
 * Adds a trace count to a threat's node text and takes it off again.
 */
#include "findings/ThreatNames.h"

std::string withTraceCount(const std::string& threatText, std::size_t findingCount) {
    if (findingCount == 0 || threatText.find("trace)") != std::string::npos ||
        threatText.find("traces)") != std::string::npos)
        return threatText;
    return threatText + " (" + std::to_string(findingCount) + (findingCount == 1 ? " trace)" : " traces)");
}

std::string ThreatNameOf(const std::string& threatText) {
    // In "CoolWebSearch (2 traces)" the bracket is at index 14, so 13 characters remain; a bracket
    // at index 0 gives an empty name.
    const auto open = threatText.rfind('(');
    if (open == std::string::npos)
        return threatText;
    return threatText.substr(0, open == 0 ? 0 : open - 1);
}
