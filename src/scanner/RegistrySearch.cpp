/*
 * Connects the generic RegistryTreeSearch to the scan. RegistrySearch walks the chosen subtrees
 * one after the other, and SearchRegistryTree supplies the hooks through which the walk reads
 * subkeys, looks up names, records findings and learns of a stop.
 */
#include "scanner/RegistrySearch.h"

#include "findings/FindingText.h"
#include "scanner/RegistryAccess.h"
#include "scanner/RegistryTreeSearch.h"
#include "signatures/SignatureLookup.h"

void RegistrySearcher::RegistrySearch() {
    state_.DeepSearchRunning = true;
    for (const auto& [root, keyPath] : RegistrySearchSubtrees(environment_.settings.chkDeepScanReg()))
        SearchRegistryTree(root, keyPath);
    // Cleared only after the last subtree: a stop during one must still be seen by the walks that
    // follow, or the next subtree would be searched in full.
    state_.StopRequested = false;
    state_.DeepSearchRunning = false;
    progress_.flush();
}

void RegistrySearcher::SearchRegistryTree(RegistryRoot root, const std::string& keyPath) {
    const auto& deep = environment_.signatures.SpywareRegistryDeep;
    // The hooks hold this searcher and the signature array by reference, which works because the
    // search object is a temporary that is gone when this method returns.
    RegistryTreeSearch::Hooks hooks;
    hooks.subkeysOf = [](RegistryRoot searched, const std::string& path) {
        return RegistrySubkeyNames(registryRootHandle(searched), path);
    };
    hooks.keyTested = [this](const std::string& fullPath) { progress_.item(fullPath); };
    hooks.threatOfName = [&deep](const std::string& name) -> std::optional<std::string> {
        // The key's bare name is looked up, not its path, so a signature applies at whatever depth
        // the key lies.
        const int index = findSignature(deep, &TSpywareRegistryDeep::SearchText, name);
        if (index < 0)
            return std::nullopt;
        return std::string(deep[static_cast<std::size_t>(index)].ThreatName);
    };
    hooks.matchFound = [this](const std::string& upperCasedPath, const std::string& threat) {
        recorder_.record({MatchKind::Registry, IgnoreKind::RegistryKey, upperCasedPath,
                          registryKeyFindingText(upperCasedPath), threat});
    };
    hooks.stopRequested = [this] { return state_.StopRequested; };
    hooks.processMessages = [this] { progress_.processMessagesWhenDue(); };
    RegistryTreeSearch(std::move(hooks)).SearchRegistryTree(root, keyPath);
}
