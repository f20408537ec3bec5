#pragma once
// The live counters of the Scanning page and the bookkeeping every match goes through.
#include <cstdint>
#include <string>

#include "remediation/IgnoreLists.h"

struct ScanCounters {
    std::int32_t runningProcesses = 0;     // lblRP
    std::int32_t objectsScanned = 0;       // lblOS
    std::int32_t objectsIdentified = 0;    // lblOR
    std::int32_t objectsFound = 0;         // lblNO
    std::int32_t objectsIgnored = 0;       // lblOI
    std::int32_t processesIdentified = 0;  // lblPI
    std::int32_t filesIdentified = 0;      // lblFI
    std::int32_t foldersIdentified = 0;    // lblFolI
    std::int32_t registryIdentified = 0;   // lblRI
};

// Which "identified" counter a match raises besides lblOR.
enum class MatchKind { Process, File, Folder, Registry };

struct Match {
    MatchKind kind;
    IgnoreKind ignoreList;
    std::string object;   // the ignore key before upper-casing
    std::string text;     // the finding text
    std::string threat;   // the threat node it goes under
    bool resetMarker = false;  // registry values with expected data: repair empties them
};

// What recording a match touches besides the counters.
class FindingSink {
public:
    virtual ~FindingSink() = default;
    virtual bool isIgnored(IgnoreKind list, const std::string& upperCasedKey) = 0;
    virtual void addFinding(const Match& match) = 0;
    virtual void addIgnoredToStatistics() = 0;
    // The match that was skipped as ignored.
    virtual void ignored(const Match&) {}
};

enum class MatchOutcome { Found, Ignored };

// Counts the match as identified in its kind, then either skips it because it is on
// its ignore list (counting it as ignored, also in the persistent total) or adds the
// finding and counts it as found.
MatchOutcome RecordMatch(ScanCounters& counters, FindingSink& sink, const Match& match);

// For the checks that look at the ignore list before confirming the match (cookie
// names, registry values): an ignored object counts as an ignored match whatever the
// confirmation would say; otherwise the match is recorded only when confirm() holds.
template <typename Confirm>
bool RecordIgnoredOrConfirmed(ScanCounters& counters, FindingSink& sink, const Match& match, Confirm confirm);

bool IsOnIgnoreList(FindingSink& sink, const Match& match);

template <typename Confirm>
bool RecordIgnoredOrConfirmed(ScanCounters& counters, FindingSink& sink, const Match& match, Confirm confirm) {
    if (!IsOnIgnoreList(sink, match) && !confirm())
        return false;
    RecordMatch(counters, sink, match);
    return true;
}
