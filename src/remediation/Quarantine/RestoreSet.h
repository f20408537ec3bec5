#pragma once
// Putting a backup set's objects back where they came from.
#include "remediation/Quarantine/BackupFile.h"
#include "remediation/Quarantine/QuarantineLayout.h"
#include "remediation/Quarantine/RestoreScope.h"

#include <string>

// Moves every file and folder of the set back (recreating missing folders first) and
// imports every registry backup silently with the registry editor, deletes the values
// the repair wrote where there were none, then writes the INI entries back. An object
// that cannot be moved back, or whose import left its key or value missing, gets its
// warning box and the rest goes on. Nothing at an original path is ever overwritten,
// and a registry backup is looked at once more just before its import (a set read
// with loadBackupSet is checked as a whole already). Returns what is still in
// quarantine afterwards.
BackupSet restoreBackupSet(const QuarantineLayout& layout, const std::string& stamp, const BackupSet& set,
                           const RestoreScope& scope = {});

// After a restore: a set with nothing left goes away with its folder, backup file and
// index entry; otherwise the backup file is rewritten to list exactly what is left
// and the registry backups that were imported are removed from the set folder.
// Returns true when the set is gone.
bool settleRestoredSet(const QuarantineLayout& layout, const std::string& stamp, const BackupSet& restored,
                       const BackupSet& left);
