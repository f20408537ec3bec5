#include "remediation/Quarantine/RestoreSet.h"

#include "remediation/Quarantine/QuarantineDisk.h"
#include "remediation/Quarantine/RegExportText.h"
#include "remediation/Quarantine/RegistryBackup.h"
#include "settings/IniFile.h"
#include "system/CommandLines.h"
#include "system/FileOperations.h"
#include "system/FileSystemState.h"
#include "system/RegistryOperations.h"
#include "system/RegistryPathText.h"
#include "system/SystemTools.h"
#include "ui/MessageBox.h"
#include "ui/MessageLoop.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// A restore never overwrites: whatever lies at the original path now (a file the user
// has put there since the repair, or a folder) is kept, and the object stays in its set.
void warnOccupied(const char* kind, const std::string& name, const std::string& folder) {
    ui::messageBox(std::string("The ") + kind + " " + quoted(name) + " could not be moved to its original location at " +
                       quoted(folder) + ": something of that name is already there.",
                   "Warning", MB_OK | MB_ICONWARNING);
}

bool restoreFile(const std::string& setFolder, const QuarantinedObject& file) {
    const std::string folder = originalFolder(file.originalPath);
    if (pathExists(file.originalPath)) {
        warnOccupied("file", ownName(file.originalPath), folder);
        return false;
    }
    sysops::createFolderWithParents(folder);
    if (MoveFileForced(setFolder + "\\" + file.storedName, file.originalPath))
        return true;
    ui::messageBox("The file " + quoted(ownName(file.originalPath)) + " could not be moved to its original location at " +
                       quoted(folder) + ".",
                   "Warning", MB_OK | MB_ICONWARNING);
    return false;
}

bool restoreFolder(const std::string& setFolder, const QuarantinedObject& folder) {
    const std::string name = ownName(folder.originalPath);
    const std::string parent = originalFolder(folder.originalPath);
    const std::string target = parent + "\\" + name;
    // Never merged into a folder that has appeared in its place since.
    if (pathExists(target)) {
        warnOccupied("folder", name, parent);
        return false;
    }
    sysops::createFolderWithParents(parent);
    const std::string stored = setFolder + "\\" + folder.storedName;
    // Kept under another name, it must take its own name back, which moving it into
    // the parent would not do.
    const bool restored = folder.storedName == name ? MoveFolderTo(stored, parent + "\\") : MoveFolderTo(stored, target);
    if (!restored)
        ui::messageBox("The folder " + quoted(name) + " could not be moved to its original location at " +
                           quoted(parent) + ".",
                       "Warning", MB_OK | MB_ICONWARNING);
    return restored;
}

// The registry editor reports nothing when it runs silently, so the import is judged
// by the registry afterwards: the backup's key, and its value when it holds one, must
// be there. A backup that cannot be read or imported stays in the set, which would
// otherwise be deleted with the only copy of what it holds.
bool registryBackupPresent(const std::string& regFile, RegistryView view) {
    std::optional<RegBackupTarget> target;
    try {
        target = regBackupTarget(registryBackupLines(regFile));
    } catch (const std::runtime_error&) {
        return false;
    }
    if (!target)
        return false;
    return target->valueName ? RegistryValueExists(target->keyPath, *target->valueName, view)
                             : RegistryKeyExists(target->keyPath, view);
}

// Checked again right before the import: the file may have been changed since the set
// was read. A backup of the 64-bit half goes back into that half.
bool importRegistryBackup(const std::string& regFile, RegistryView view, const std::vector<std::string>& roots) {
    try {
        checkRegistryBackup(regFile, roots);
    } catch (const DamagedBackup& damage) {
        ui::messageBox(damage.what(), "Warning", MB_OK | MB_ICONWARNING);
        return false;
    }
    if (registryViewAccess(view) == 0)
        view = RegistryView::Native;  // one half only on 32-bit Windows
    const auto commandLine = importRegistryCommandLine(regFile, view);
    if (commandLine && RunSystemTool(*commandLine) != -1 && registryBackupPresent(regFile, view))
        return true;
    ui::messageBox("The registry backup " + quoted(regFile) + " could not be imported.", "Warning",
                   MB_OK | MB_ICONWARNING);
    return false;
}

// Written back through the system's profile functions, as the repair changed it: an
// entry that was not there is deleted again.
bool restoreIniEntry(const IniEntryBackup& entry) {
    if (WritePrivateProfileStringA(entry.section.c_str(), entry.key.c_str(),
                                   entry.value ? entry.value->c_str() : nullptr, entry.file.c_str()))
        return true;
    ui::messageBox("The entry " + quoted(entry.key) + " of section " + quoted(entry.section) +
                       " could not be written back to " + quoted(entry.file) + ".",
                   "Warning", MB_OK | MB_ICONWARNING);
    return false;
}

// A value the repair wrote where there was none goes again; one that is gone already
// (or whose key is) counts as deleted.
bool deleteAbsentValue(const AbsentRegistryValue& value) {
    if (!RegistryValueExists(value.keyPath, value.valueName, value.view))
        return true;
    const RegistryKeyLocation location = locateRegistryKey(value.keyPath);
    if (DeleteRegistryValue(registryRootHandle(location.root), location.subkey, value.valueName, value.view))
        return true;
    ui::messageBox("The registry value " + quoted(value.valueName) + " in " + quoted(value.keyPath) +
                       " that the repair wrote could not be deleted.",
                   "Warning", MB_OK | MB_ICONWARNING);
    return false;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

BackupSet restoreBackupSet(const QuarantineLayout& layout, const std::string& stamp, const BackupSet& set,
                           const RestoreScope& scope) {
    const std::vector<std::string> roots = registryRootsOf(set, scope);
    const std::string setFolder = layout.setFolder(stamp);
    BackupSet left;
    left.repairedLines = set.repairedLines;
    left.stoppedServices = set.stoppedServices;
    for (const auto& file : set.files) {
        ui::ProcessMessages();
        if (!restoreFile(setFolder, file))
            left.files.push_back(file);
    }
    for (const auto& folder : set.folders) {
        ui::ProcessMessages();
        if (!restoreFolder(setFolder, folder))
            left.folders.push_back(folder);
    }
    for (const auto& regFile : set.registryFiles) {
        ui::ProcessMessages();
        const RegistryView view = set.registryViewOf(regFile);
        if (importRegistryBackup(regFile, view, roots))
            continue;
        left.registryFiles.push_back(regFile);
        if (view == RegistryView::Bits64)
            left.registryFiles64.push_back(regFile);
    }
    for (const auto& value : set.absentValues)
        if (!deleteAbsentValue(value))
            left.absentValues.push_back(value);
    // Last change first, so that an entry changed twice gets its first state back.
    for (auto entry = set.iniEntries.rbegin(); entry != set.iniEntries.rend(); ++entry)
        if (!restoreIniEntry(*entry))
            left.iniEntries.insert(left.iniEntries.begin(), *entry);
    return left;
}

bool settleRestoredSet(const QuarantineLayout& layout, const std::string& stamp, const BackupSet& restored,
                       const BackupSet& left) {
    if (left.empty()) {
        DeleteFolderForced(layout.setFolder(stamp));
        DeleteFileForced(layout.backupFile(stamp));
        IniFile index(layout.indexFile());
        index.eraseSection(stamp);
        index.close();
        return true;
    }
    if (saveBackupSet(layout.backupFile(stamp), left))
        for (const auto& regFile : restored.registryFiles)
            if (!contains(left.registryFiles, regFile))
                DeleteFileForced(regFile);
    return false;
}
