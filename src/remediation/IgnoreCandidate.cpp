/*
 * Turns the text of a finding into the ignore entry it would make, by mapping its finding kind to
 * a list kind, a key taken from the text and a condition on the object's existence. Checking that
 * condition is left to the caller.
 */
#include "remediation/IgnoreCandidate.h"

#include "findings/FindingText.h"
#include "system/PathText.h"

std::optional<IgnoreCandidate> ignoreCandidateOf(std::string_view findingText) {
    const std::string text(findingText);
    switch (findingKindOf(text)) {
    // Infected files and cookies share the File list, so their paths stand beside those of
    // ordinary files.
    case FindingKind::File:
    case FindingKind::InfectedFile:
    case FindingKind::Cookie:
        return IgnoreCandidate{IgnoreKind::File, FindingObjectPath(text), RequiredObject::ExistingFile};
    case FindingKind::Process:
        return IgnoreCandidate{IgnoreKind::Process, FindingObjectPath(text), RequiredObject::None};
    case FindingKind::Folder:
        return IgnoreCandidate{IgnoreKind::Folder, FindingObjectPath(text), RequiredObject::ExistingFolder};
    case FindingKind::RegistryKey:
        return IgnoreCandidate{IgnoreKind::RegistryKey, FindingObjectPath(text), RequiredObject::None};
    case FindingKind::RegistryValue:
        if (const auto value = splitRegistryValueFinding(text))
            return IgnoreCandidate{IgnoreKind::RegistryValue, registryValuePath(*value), RequiredObject::None};
        return std::nullopt;
    case FindingKind::Unknown:
        break;
    }
    return std::nullopt;
}
