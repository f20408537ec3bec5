#pragma once
// The backup of one repair run of the workshop, kept as one set of the program's
// quarantine. Before any line is repaired, what the steps of each line will change
// goes into the set folder, and the set is written; a restore on the Quarantine page
// then puts it all back.
#include <optional>
#include <string>
#include <vector>

#include "workshop/RepairSteps.h"
#include "workshop/SystemSources.h"
#include "workshop/WorkshopQuarantine.h"

class RepairBackup {
public:
    RepairBackup(WorkshopQuarantine quarantine, const SystemSources& sources);

    // Copies into the set folder what the steps of the line will change: registry keys
    // and values as the registry editor exports them, files as copies, INI entries and
    // stopped services as lines of the backup file. False when some
    // of it could not be backed up; nothing of the line is kept then, and the line must
    // not be repaired.
    bool backUpLine(const std::string& lineText, const std::vector<RepairStep>& steps);

    // Writes the set when it holds anything to put back. A set with nothing, or one
    // that cannot be written, goes with its folder. False when it could not be written.
    bool write();
    // Whether the last write left a set on the Quarantine page.
    bool written() const { return written_; }

private:
    bool backUpStep(const RepairStep& step);
    bool backUpFile(const std::string& path);
    void keepIniEntries(const RepairStep& step);
    bool keepRegistryBackup(const std::optional<std::string>& regFile);
    // Takes out of the set (and its folder) what was added after `before`.
    void dropAddedSince(const BackupSet& before);

    WorkshopQuarantine quarantine_;
    const SystemSources& sources_;
    std::string stamp_;
    std::string setFolder_;
    BackupSet set_;
    bool written_ = false;
};
