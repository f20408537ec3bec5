/*
 * Turns findings into lines of text, a dollar sign and threat name, and back again. It also works
 * out from the loaded signatures whether a finding is a registry value to reset, since the saved
 * line has no field for that.
 */
#include "findings/SavedScan.h"

#include "components/TextLines.h"
#include "findings/FindingText.h"
#include "signatures/SignatureKey.h"

std::string formatSavedScan(const std::vector<SavedFinding>& findings) {
    std::string text;
    for (const auto& finding : findings)
        text += finding.text + "$" + finding.threatName + "\r\n";
    return text;
}

std::vector<SavedFinding> parseSavedScan(std::string_view fileText) {
    std::vector<SavedFinding> findings;
    for (const auto line : splitTextLines(fileText)) {
        // The last dollar sign separates, so a finding's text may contain others: "a$b$Name" gives
        // "a$b" and "Name".
        const auto dollar = line.rfind('$');
        if (dollar == std::string_view::npos)
            findings.push_back({std::string(), std::string(line)});
        else
            findings.push_back({std::string(line.substr(0, dollar)), std::string(line.substr(dollar + 1))});
    }
    return findings;
}

bool savedFindingResets(const SavedFinding& finding, const std::vector<TSpywareRegistryValue>& signatures) {
    const auto value = splitRegistryValueFinding(finding.text);
    if (!value)
        return false;
    const std::string path = registryValuePath(*value);
    // Path and threat name must both match, and a signature with empty Data does not count.
    for (const TSpywareRegistryValue& signature : signatures)
        if (!signature.Data.empty() && equalIgnoringAsciiCase(signature.ValuePath, path) &&
            equalIgnoringAsciiCase(signature.ThreatName, finding.threatName))
            return true;
    return false;
}
