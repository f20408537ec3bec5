#include "scanner/RegistrySearch.h"

#include "components/AsciiCase.h"
#include "components/SharedRegistryKey.h"
#include "components/Wow64.h"
#include "findings/FindingText.h"
#include "scanner/RegistryAccess.h"
#include "scanner/RegistryTreeSearch.h"
#include "signatures/SignatureLookup.h"

namespace {

// The keys of a searched subtree that have a 64-bit half: the subtree itself where
// Windows redirects it, and of a root searched whole the redirected keys right below
// it. The other keys are one key seen alike from both halves.
std::vector<std::string> redirectedPartsOf(RegistryRoot root, const std::string& keyPath) {
    if (isRedirectedKey(root, keyPath))
        return {keyPath};
    if (!keyPath.empty())
        return {};
    switch (root) {
    case RegistryRoot::LocalMachine: return {"Software"};
    case RegistryRoot::CurrentUser: return {"Software\\Classes"};
    default: return {};
    }
}

// The 32-bit half as the 64-bit half shows it, which the native search walks already.
bool isThe32BitHalf(const std::string& name) { return upperAscii(name) == "WOW6432NODE"; }

} // namespace

void RegistrySearcher::RegistrySearch() {
    state_.DeepSearchRunning = true;
    for (const auto& [root, keyPath] : RegistrySearchSubtrees(environment_.settings.chkDeepScanReg())) {
        SearchRegistryTree(root, keyPath);
        if (runsUnderWow64())
            for (const std::string& part : redirectedPartsOf(root, keyPath))
                SearchRegistryTree(root, part, RegistryView::Bits64);
    }
    state_.StopRequested = false;
    state_.DeepSearchRunning = false;
    progress_.flush();
}

void RegistrySearcher::SearchRegistryTree(RegistryRoot root, const std::string& keyPath, RegistryView view) {
    const auto& deep = environment_.signatures.SpywareRegistryDeep;
    RegistryTreeSearch::Hooks hooks;
    hooks.subkeysOf = [view](RegistryRoot searched, const std::string& path) {
        auto names = RegistrySubkeyNames(registryRootHandle(searched), path, view);
        if (names && view != RegistryView::Native)
            std::erase_if(*names, isThe32BitHalf);
        return names;
    };
    hooks.keyTested = [this](const std::string& fullPath) { progress_.item(fullPath); };
    hooks.threatOfName = [&deep](const std::string& name) -> std::optional<std::string> {
        const int index = findSignature(deep, &TSpywareRegistryDeep::SearchText, name);
        if (index < 0)
            return std::nullopt;
        return std::string(deep[static_cast<std::size_t>(index)].ThreatName);
    };
    hooks.matchFound = [this, view](const std::string& upperCasedPath, const std::string& threat) {
        // A key both halves share is the native walk's finding. Shared keys are not
        // left out of the 64-bit walk itself: some hold redirected ones (the shared
        // classes of Windows 7 hold their own "CLSID" of each half).
        if (view != RegistryView::Native &&
            isSharedRegistryKey(RootKeyOfPath(upperCasedPath), SubKeyOfPath(upperCasedPath)))
            return;
        const std::string markedPath = withRegistryViewMark(upperCasedPath, view);
        recorder_.record({MatchKind::Registry, IgnoreKind::RegistryKey, markedPath,
                          registryKeyFindingText(markedPath), threat});
    };
    hooks.stopRequested = [this] { return state_.StopRequested; };
    hooks.processMessages = [this] { progress_.processMessagesWhenDue(); };
    RegistryTreeSearch(std::move(hooks)).SearchRegistryTree(root, keyPath);
}
