#pragma once
// The findings a scan left unrepaired, kept in "Scan.dat" in the program folder with
// the flag [Scan] "SavedScan" of the settings file, so that the Scan Results button
// can bring them back later.
#include "findings/ReportTree.h"
#include "signatures/SignatureRecords.h"

#include <functional>
#include <string>
#include <vector>

class SavedScan {
public:
    // registryValueSignatures: the main window's array, filled later by the loader; a
    // reloaded value finding takes its reset marker from it. setScanResultsEnabled
    // enables or disables the Scan Results button.
    SavedScan(ReportTree& tree, const std::vector<TSpywareRegistryValue>& registryValueSignatures,
               std::string programFolder, std::string settingsFile, std::function<void(bool)> setScanResultsEnabled);

    // Saves every unchecked finding except processes (their identifiers do not outlive
    // the run); with nothing to save forgets the saved scan. Clears the tree when
    // clearAfterwards is set or nothing was saved.
    void SaveUnrepairedFindings(bool clearAfterwards);
    // Replaces the tree by the saved findings, all checked, with their trace counts.
    void LoadSavedScan();
    // Forgets the saved scan: flag off, file deleted, button disabled.
    void ClearSavedScan();

    // The flag is set and the file is there: what enables the button at start-up.
    bool savedScanExists() const;
    std::string savedScanFile() const { return programFolder_ + "Scan.dat"; }

private:
    void setFlag(bool saved) const;

    ReportTree& tree_;
    const std::vector<TSpywareRegistryValue>& registryValueSignatures_;
    std::string programFolder_;
    std::string settingsFile_;
    std::function<void(bool)> setScanResultsEnabled_;
};
