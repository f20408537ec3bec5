#pragma once
// Where the matches of a scan go: the ignore lists decide whether a match is skipped,
// the results tree takes the findings, the statistics count the ignored objects.
#include <string>
#include <vector>

#include "scanner/ScanCounters.h"
#include "scanner/ScanEnvironment.h"

class ScanRecorder : public FindingSink {
public:
    ScanRecorder(const ScanEnvironment& environment, ScanCounters& counters)
        : environment_(environment), counters_(counters) {}

    // A new scan: the results tree is cleared with it.
    void reset();

    MatchOutcome record(const Match& match) { return RecordMatch(counters_, *this, match); }
    template <typename Confirm>
    bool recordIgnoredOrConfirmed(const Match& match, Confirm confirm) {
        return RecordIgnoredOrConfirmed(counters_, *this, match, confirm);
    }

    // True when a finding of this scan names the path (upper-cased) anywhere in its text.
    bool isNamedByFinding(const std::string& upperCasedPath) const;

    bool isIgnored(IgnoreKind list, const std::string& upperCasedKey) override;
    void addFinding(const Match& match) override;
    void addIgnoredToStatistics() override;
    void ignored(const Match& match) override;

private:
    const ScanEnvironment& environment_;
    ScanCounters& counters_;
    // The texts of the findings added so far, upper-cased; the tree holds nothing else
    // during a scan, since it is cleared when the scan starts.
    std::vector<std::string> upperCasedFindings_;
};
