#pragma once
// What a finding of the results tree puts on the ignore list: its kind and key, and
// whether the object must still exist for it to be added.
#include "remediation/IgnoreLists.h"

#include <optional>
#include <string>
#include <string_view>

enum class RequiredObject { None, ExistingFile, ExistingFolder };

struct IgnoreCandidate {
    IgnoreKind kind;
    std::string key;
    RequiredObject required;
    bool operator==(const IgnoreCandidate&) const = default;
};

// Nothing for a text that names no known kind of finding.
std::optional<IgnoreCandidate> ignoreCandidateOf(std::string_view findingText);
