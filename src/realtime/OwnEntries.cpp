#include "realtime/OwnEntries.h"

#include "components/ActiveMonitorNames.h"
#include "components/AsciiCase.h"
#include "monitor/RunEntryData.h"
#include "settings/RunEntry.h"

namespace {

constexpr std::uint32_t textType = 1;  // REG_SZ

// The text of a state that is a registry string; paths compare without regard to case.
bool holdsText(const StoredValue& state, const std::string& wanted) {
    if (state.type != textType)
        return false;
    const std::string text = state.bytes.substr(0, state.bytes.find('\0'));
    return upperAscii(text) == upperAscii(wanted);
}

} // namespace

bool isOwnRunEntry(const Watch& watch, const Change& change, const std::string& programFolder) {
    if (watch.kind != WatchKind::Values || watch.root != RegistryRoot::CurrentUser || watch.path != runKeyPath)
        return false;
    std::string ownData;
    if (upperAscii(change.item) == upperAscii(runValueName))
        ownData = runEntryData(programFolder + mainProgramFileName);
    else if (upperAscii(change.item) == upperAscii(activeMonitorRunValue))
        ownData = activeMonitorRunData(programFolder + activeMonitorFileName);
    else
        return false;
    // Written: it must be what Varnholt writes; removed: what Varnholt had written.
    const auto& state = change.after ? change.after : change.before;
    return state && holdsText(*state, ownData);
}
