#include "scanner/ScanRecorder.h"

#include "signatures/SignatureKey.h"

void ScanRecorder::reset() {
    environment_.report.clear();
    upperCasedFindings_.clear();
}

bool ScanRecorder::isNamedByFinding(const std::string& upperCasedPath) const {
    for (const std::string& finding : upperCasedFindings_)
        if (finding.find(upperCasedPath) != std::string::npos)
            return true;
    return false;
}

bool ScanRecorder::isIgnored(IgnoreKind list, const std::string& upperCasedKey) {
    return IsIgnored(environment_.ignoreLists.of(list), upperCasedKey);
}

void ScanRecorder::addFinding(const Match& match) {
    environment_.report.addFinding(match.threat, match.text, match.resetMarker);
    upperCasedFindings_.push_back(upperAscii(match.text));
}

void ScanRecorder::addIgnoredToStatistics() { ++environment_.statistics.ObjectsIgnored; }

void ScanRecorder::ignored(const Match& match) {
    if (environment_.ignoredFinding)
        environment_.ignoredFinding(match.threat, match.text);
}
