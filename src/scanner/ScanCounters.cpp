#include "scanner/ScanCounters.h"

#include "signatures/SignatureKey.h"

namespace {

std::int32_t& kindCounter(ScanCounters& counters, MatchKind kind) {
    switch (kind) {
    case MatchKind::Process: return counters.processesIdentified;
    case MatchKind::File: return counters.filesIdentified;
    case MatchKind::Folder: return counters.foldersIdentified;
    case MatchKind::Registry: break;
    }
    return counters.registryIdentified;
}

} // namespace

bool IsOnIgnoreList(FindingSink& sink, const Match& match) {
    return sink.isIgnored(match.ignoreList, upperAscii(match.object));
}

MatchOutcome RecordMatch(ScanCounters& counters, FindingSink& sink, const Match& match) {
    ++counters.objectsIdentified;
    ++kindCounter(counters, match.kind);
    if (IsOnIgnoreList(sink, match)) {
        ++counters.objectsIgnored;
        sink.addIgnoredToStatistics();
        sink.ignored(match);
        return MatchOutcome::Ignored;
    }
    sink.addFinding(match);
    ++counters.objectsFound;
    return MatchOutcome::Found;
}
