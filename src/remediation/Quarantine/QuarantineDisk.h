#pragma once
// The quarantine's files on disk.
#include "remediation/Quarantine/BackupFile.h"
#include "remediation/Quarantine/QuarantineLayout.h"
#include "remediation/Quarantine/RestoreScope.h"

#include <string>

class IniFile;

// The layout below the program folder of this run.
QuarantineLayout currentQuarantineLayout();

// Creates the set folder with every missing parent; a quarantine folder made here is
// marked hidden. True when the set folder exists afterwards.
bool createSetFolder(const QuarantineLayout& layout, const std::string& stamp);

// The whole content of a file. Raises std::runtime_error when it cannot be read.
std::string readFileBytes(const std::string& path);

// The backup file of the set with this stamp (a plain name, see stampOfListedBackup).
// Raises std::runtime_error when the file is missing or unreadable, and DamagedBackup
// when it is damaged or reaches outside what a restore may change: a registry backup
// that is no plain-named file of the set folder, or whose contents name keys outside
// the roots a repair changes (checkRegistryBackup), an INI entry of a file outside the
// scope, a value to delete below no such root.
BackupSet loadBackupSet(const QuarantineLayout& layout, const std::string& stamp, const RestoreScope& scope);

// The roots the set's registry backups may name: a set of the Advanced Workshop's
// repair (it lists repaired lines) those of the workshop, any other those of the scan's
// findings.
std::vector<std::string> registryRootsOf(const BackupSet& set, const RestoreScope& scope);
// Raises DamagedBackup when a readable registry backup may not be imported (see
// registryBackupDamage); one that cannot be read is left to the import, which fails.
void checkRegistryBackup(const std::string& regFile, const std::vector<std::string>& roots);
bool saveBackupSet(const std::string& backupFile, const BackupSet& set);

// The backup file of a new set and its entry in the set index: a section named by the
// stamp whose "FileName" is the backup file's full path, written to the index at once.
// False when the backup file or the index could not be written (neither is left then).
bool storeBackupSet(const QuarantineLayout& layout, const std::string& stamp, const BackupSet& set, IniFile& index);
