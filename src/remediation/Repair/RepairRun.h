#pragma once
// One repair of the ticked findings, from the first log line to the written backup
// set: processes, files, folders, registry values, registry keys, resisting
// processes, then the quarantine files. Every object's outcome goes into the log; no
// failure stops the repair.
#include "findings/FindingText.h"
#include "remediation/Quarantine/BackupFile.h"
#include "remediation/Quarantine/QuarantineLayout.h"
#include "settings/Statistics.h"

#include <functional>
#include <string>
#include <vector>

class IniFile;

struct RepairItem {
    std::string findingText;
    bool resetValue = false;  // registry values: write an empty string instead of deleting
};

struct RepairChoices {
    bool quarantine = true;
    bool shred = false;  // only when not quarantining
};

// Writes the backup file and the index entry of a set and lists it; false when either
// could not be written (then neither is left).
using BackupSetWriter = std::function<bool(const std::string& stamp, const BackupSet& set, IniFile& index)>;

// Where the log goes: a line of its own, or more text at the end of the last line
// ("Removing ..." before the attempt, its outcome after it).
struct RepairLogLines {
    std::function<void(const std::string&)> addLine;
    std::function<void(const std::string&)> appendToLastLine;
};

class RepairRun {
public:
    RepairRun(const QuarantineLayout& layout, const RepairChoices& choices, RepairLogLines log, Statistics& totals);

    // The log's first lines and the set folder; then every step up to "Completed.".
    void run(const std::vector<RepairItem>& items, IniFile& index, const BackupSetWriter& writeBackupSet);

    // Some file could only be scheduled for deletion at the next start of Windows.
    bool rebootNeeded() const { return rebootNeeded_; }

private:
    struct ResistingProcess {
        std::string path;
        unsigned long processId;
    };
    struct ValueToRemove {
        std::string entry;
        bool reset;
        std::string regFile;  // its backup; empty when not quarantining
    };
    struct KeyToDelete {
        std::string keyPath;
        std::string regFile;  // its backup; empty when not quarantining
    };

    void memoryScan(const std::vector<RepairItem>& items);
    void repairProgress(const std::vector<RepairItem>& items);
    void repairFile(const std::string& path);
    void quarantineFile(const std::string& path);
    // Files that could be neither moved nor copied into the set: one question for all of
    // them whether they go at the next start of Windows without a backup.
    void settleUnquarantinableFiles();
    void shredFile(const std::string& path);
    void deleteFile(const std::string& path);
    void quarantineRegistryKey(const std::string& keyPath);
    void quarantineRegistryValue(const RegistryValueFinding& value, bool reset);
    // The set keeps the backup, and which half of the registry it belongs to.
    void keepRegistryBackup(const std::string& regFile, RegistryView view);
    void folders();
    void registryValues();
    void registryKeys();
    void problematicProcesses();
    void prepareQuarantineFiles(IniFile& index, const BackupSetWriter& writeBackupSet);
    void putBackUnrecordedSet();

    // Whether a name is taken in the set folder.
    bool takenInSet(const std::string& name) const;
    // False when nothing could be scheduled.
    bool scheduleDeleteOnReboot(const std::string& path);

    QuarantineLayout layout_;
    RepairChoices choices_;
    RepairLogLines log_;
    Statistics& totals_;

    std::string stamp_;
    std::string setFolder_;
    std::vector<std::string> folderList_;
    std::vector<ResistingProcess> resisting_;
    BackupSet quarantined_;
    std::vector<std::string> unquarantinable_;
    std::vector<KeyToDelete> keysToDelete_;
    std::vector<ValueToRemove> valuesToRemove_;
    // The registry backups whose key or value the repair removed (counted as removed).
    std::vector<std::string> removedBackups_;
    bool rebootNeeded_ = false;
};
