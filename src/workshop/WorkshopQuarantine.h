#pragma once
// What the workshop's repair needs of the program's quarantine, which the main window
// owns: where the sets lie, and the writing and listing of a new set.
#include <functional>
#include <string>

#include "remediation/Quarantine/BackupFile.h"
#include "remediation/Quarantine/QuarantineLayout.h"

struct WorkshopQuarantine {
    QuarantineLayout layout;
    // Writes the set's backup file and index entry and lists the set on the Quarantine
    // page; false when either could not be written (neither is left then).
    std::function<bool(const std::string& stamp, const BackupSet& set)> writeBackupSet;
};
