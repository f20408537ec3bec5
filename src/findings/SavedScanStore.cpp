/*
 * Moves findings between the results tree and "Scan.dat". Saving filters the tree into records and
 * writes them; loading parses them back and rebuilds the tree from them. Saving and clearing also
 * update the settings flag and the button, which savedScanExists() relies on at the next start.
 */
#include "findings/SavedScanStore.h"

#include "components/WholeFile.h"
#include "findings/FindingText.h"
#include "findings/SavedScan.h"
#include "findings/ThreatNames.h"
#include "settings/FileReplace.h"
#include "settings/IniFile.h"
#include "system/FileOperations.h"
#include "system/FileSystemState.h"


SavedScan::SavedScan(ReportTree& tree, const std::vector<TSpywareRegistryValue>& registryValueSignatures,
                       std::string programFolder, std::string settingsFile,
                       std::function<void(bool)> setScanResultsEnabled)
    : tree_(tree),
      registryValueSignatures_(registryValueSignatures),
      programFolder_(std::move(programFolder)),
      settingsFile_(std::move(settingsFile)),
      setScanResultsEnabled_(std::move(setScanResultsEnabled)) {}

void SavedScan::setFlag(bool saved) const {
    IniFile settings(settingsFile_);
    settings.writeBool("Scan", "SavedScan", saved);
}

bool SavedScan::savedScanExists() const {
    return IniFile(settingsFile_).readBool("Scan", "SavedScan", false) && fileExists(savedScanFile());
}

void SavedScan::SaveUnrepairedFindings(bool clearAfterwards) {
    std::vector<SavedFinding> unrepaired;
    // ThreatNameOf drops a count such as " (2 traces)", so the file holds the bare name and
    // loading can count afresh.
    for (const ReportTree::Finding& finding : tree_.findings())
        if (!finding.checked && findingKindOf(finding.text) != FindingKind::Process)
            unrepaired.push_back({finding.text, ThreatNameOf(finding.threatText)});
    // A file that cannot be written keeps no saved scan rather than a stale one.
    const bool saved = !unrepaired.empty() && writeFileReplacing(savedScanFile(), formatSavedScan(unrepaired));
    // An empty list skips the write through the short-circuit and also ends here, which removes
    // the file of an earlier scan.
    if (!saved)
        DeleteFileForced(savedScanFile());
    setFlag(saved);
    setScanResultsEnabled_(saved);
    // After a failed write the findings stay in the tree unless the caller asked for clearing.
    if (clearAfterwards || unrepaired.empty())
        tree_.clear();
}

void SavedScan::LoadSavedScan() {
    setFlag(true);
    const std::vector<SavedFinding> saved = parseSavedScan(readWholeFile(savedScanFile()).value_or(std::string()));
    tree_.clear();
    // The reset marker is looked up in the signatures now, so they must be loaded before this
    // runs.
    for (const SavedFinding& finding : saved)
        tree_.addFinding(finding.threatName, finding.text, savedFindingResets(finding, registryValueSignatures_));
    setScanResultsEnabled_(true);
    // Counting waits until the loop has added every finding.
    tree_.AddTraceCounts();
}

void SavedScan::ClearSavedScan() {
    setFlag(false);
    setScanResultsEnabled_(false);
    DeleteFileForced(savedScanFile());
}
