#include "findings/SavedScan.h"

#include "findings/FindingText.h"
#include "signatures/SignatureKey.h"

namespace {

std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

} // namespace

std::string formatSavedScan(const std::vector<SavedFinding>& findings) {
    std::string text;
    for (const auto& finding : findings)
        text += finding.text + "$" + finding.threatName + "\r\n";
    return text;
}

std::vector<SavedFinding> parseSavedScan(std::string_view fileText) {
    std::vector<SavedFinding> findings;
    for (const auto line : linesOf(fileText)) {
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
    for (const TSpywareRegistryValue& signature : signatures)
        if (!signature.Data.empty() && equalIgnoringAsciiCase(signature.ValuePath, path) &&
            equalIgnoringAsciiCase(signature.ThreatName, finding.threatName))
            return true;
    return false;
}
