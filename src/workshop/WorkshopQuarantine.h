#pragma once
// What the workshop's repair needs of the program's quarantine, which the main window
// owns: where the sets lie, the writing and listing of a new set, the statistics, and
// where restores of the workshop's sets may write.
#include <functional>
#include <string>

#include "remediation/Quarantine/BackupFile.h"
#include "remediation/Quarantine/QuarantineLayout.h"
#include "remediation/Quarantine/RestoreScope.h"

struct WorkshopQuarantine {
    QuarantineLayout layout;
    // Writes the set's backup file and index entry and lists the set on the Quarantine
    // page; false when either could not be written (neither is left then).
    std::function<bool(const std::string& stamp, const BackupSet& set)> writeBackupSet;
    // Adds the repaired lines a written set keeps to the objects put into quarantine.
    std::function<void(std::size_t lines)> countQuarantined{};
    // Tells the quarantine where the workshop's repair writes (workshopRestoreScope).
    std::function<void(const RestoreScope& scope)> setRestoreScope{};
};
