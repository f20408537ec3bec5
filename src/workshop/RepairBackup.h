#pragma once
// The backup of one repair run of the workshop, kept as one set of the program's
// quarantine. Before any line is repaired, what the steps of each line will change
// goes into the set folder, and the set is written; a restore on the Quarantine page
// then puts it all back.
#include <optional>
#include <string>
#include <vector>

#include "remediation/Quarantine/RestoreScope.h"
#include "workshop/RepairSteps.h"
#include "workshop/SystemSources.h"
#include "workshop/WorkshopQuarantine.h"

// Where the workshop's repair writes on this system: the INI files of its findings
// (RepairedIniFiles.h) and the three registry roots of the sources. A restore of its
// sets writes nowhere else.
RestoreScope workshopRestoreScope(const SystemSources& sources);

class RepairBackup {
public:
    RepairBackup(WorkshopQuarantine quarantine, const SystemSources& sources);

    // Copies into the set folder what the steps of the line will change: registry keys
    // and values as the registry editor exports them (a value written where there was
    // none as a line of the backup file, so that the restore deletes it), files as
    // copies, the class registration of a server file before its unregistration, INI
    // entries and stopped services as lines of the backup file. False when some of it
    // could not be backed up (an export that does not hold the value, an INI file that
    // is none of the findings'); nothing of the line is kept then, and the line must not
    // be repaired.
    bool backUpLine(const std::string& lineText, const std::vector<RepairStep>& steps);

    // Writes the set when it holds anything to put back. A set with nothing, or one
    // that cannot be written, goes with its folder. False when it could not be written.
    bool write();
    // Whether the last write left a set on the Quarantine page.
    bool written() const { return written_; }
    // The lines the written set keeps.
    std::size_t linesKept() const { return written_ ? set_.repairedLines.size() : 0; }
    // After the repair: a file the repair could not delete (a server in use) is still in
    // its place, so its copy goes from the set, which a restore could otherwise never
    // clear (a restore never overwrites). The backup file is written again.
    void dropFilesLeftInPlace();

private:
    bool backUpStep(const RepairStep& step);
    bool backUpFile(const std::string& path);
    bool backUpServerClass(const RepairStep& step);
    bool backUpValueWrite(const RepairStep& step);
    bool keepIniEntries(const RepairStep& step);
    bool keepRegistryBackup(const std::optional<std::string>& regFile, RegistryView view = RegistryView::Native);
    // Takes out of the set (and its folder) what was added after `before`.
    void dropAddedSince(const BackupSet& before);

    WorkshopQuarantine quarantine_;
    const SystemSources& sources_;
    std::string stamp_;
    std::string setFolder_;
    BackupSet set_;
    bool written_ = false;
};
