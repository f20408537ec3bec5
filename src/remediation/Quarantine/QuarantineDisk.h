#pragma once
// The quarantine's files on disk.
#include "remediation/Quarantine/BackupFile.h"
#include "remediation/Quarantine/QuarantineLayout.h"

#include <string>

class IniFile;

// The layout below the program folder of this run.
QuarantineLayout currentQuarantineLayout();

// Creates the set folder with every missing parent; a quarantine folder made here is
// marked hidden. True when the set folder exists afterwards.
bool createSetFolder(const QuarantineLayout& layout, const std::string& stamp);

// The whole content of a file. Raises std::runtime_error when it cannot be read.
std::string readFileBytes(const std::string& path);

// Raises std::runtime_error when the file is missing, unreadable or damaged.
BackupSet loadBackupSet(const std::string& backupFile);
bool saveBackupSet(const std::string& backupFile, const BackupSet& set);

// The backup file of a new set and its entry in the set index: a section named by the
// stamp whose "FileName" is the backup file's full path, written to the index at once.
// False when the backup file or the index could not be written (neither is left then).
bool storeBackupSet(const QuarantineLayout& layout, const std::string& stamp, const BackupSet& set, IniFile& index);
