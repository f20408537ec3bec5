#pragma once
// Threat node texts: the threat name, followed by its trace count once the Report
// page has been shown, as in "CoolWebSearch (2 traces)".
#include <cstddef>
#include <string>

// The text with " (1 trace)" or " (N traces)" appended; unchanged when it has no
// findings or already carries a count.
std::string withTraceCount(const std::string& threatText, std::size_t findingCount);

// The bare threat name: the text before its last "(", less the blank before it; a
// text without "(" comes back whole.
std::string ThreatNameOf(const std::string& threatText);
