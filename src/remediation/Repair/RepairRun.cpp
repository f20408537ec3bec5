#include "remediation/Repair/RepairRun.h"

#include "findings/FindingText.h"
#include "remediation/Quarantine/QuarantineDisk.h"
#include "remediation/Quarantine/RegistryBackup.h"
#include "remediation/Quarantine/RestoreSet.h"
#include "remediation/Quarantine/StoredName.h"
#include "remediation/Repair/RegistryRemoval.h"
#include "settings/DayCount.h"
#include "settings/SettingsFile.h"
#include "system/FileOperations.h"
#include "system/FileShredder.h"
#include "system/FileSystemState.h"
#include "system/PathText.h"
#include "system/ProcessOperations.h"
#include "system/RebootDelete.h"
#include "system/RegistryOperations.h"
#include "system/SystemQueries.h"
#include "system/SystemTools.h"
#include "ui/MessageBox.h"
#include "ui/MessageLoop.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <utility>
#include <windows.h>

#include <shellapi.h>

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string now() { return formatUserDateTime(currentDayCount()); }

// Cookie findings name files on disk, so they take the same path as the other file findings.
bool isFileKind(FindingKind kind) {
    return kind == FindingKind::File || kind == FindingKind::InfectedFile || kind == FindingKind::Cookie;
}

// A process identifier that is no number names no process, so its kill fails.
unsigned long processIdOf(const std::string& findingText) {
    const std::string text = processIdOfFinding(findingText);
    // On failure from_chars leaves its target alone, so text without a number yields this zero,
    // while "412" yields 412.
    unsigned long id = 0;
    std::from_chars(text.data(), text.data() + text.size(), id);
    return id;
}
} // namespace

// The layout and the choices are copied, so later changes to the caller's settings do not reach a
// running repair. The totals are held by reference: they must outlive this object, and they change
// as the repair goes on.
RepairRun::RepairRun(const QuarantineLayout& layout, const RepairChoices& choices, RepairLogLines log,
                     Statistics& totals)
    : layout_(layout), choices_(choices), log_(std::move(log)), totals_(totals) {}

void RepairRun::run(const std::vector<RepairItem>& items, IniFile& index, const BackupSetWriter& writeBackupSet) {
    log_.addLine("[*** Repair log created on: " + now() + " ***]");
    log_.addLine("");
    // The stamp is taken once and kept, because the set folder, the backup file and the index
    // entry are all found by it.
    stamp_ = formatDayCount(currentDayCount(), userDecimalSeparator());
    setFolder_ = layout_.setFolder(stamp_);
    // The folder has to exist before the walk, since files are moved and registry exports are
    // written into it as their findings come up.
    if (choices_.quarantine)
        createSetFolder(layout_, stamp_);

    memoryScan(items);
    repairProgress(items);
    // Folders come after the single files, so a ticked file inside a ticked folder is still at its
    // own path when its turn comes.
    folders();
    // Values go before keys, so a value inside a key that is also ticked still exists when its
    // removal is tried.
    registryValues();
    registryKeys();
    problematicProcesses();
    prepareQuarantineFiles(index, writeBackupSet);
    log_.addLine("Completed.");
}

// Runs ahead of the file work because Windows normally refuses to delete the program file of a
// running process.
void RepairRun::memoryScan(const std::vector<RepairItem>& items) {
    log_.addLine("*** MEMORY SCAN ***");
    for (const auto& item : items) {
        if (findingKindOf(item.findingText) != FindingKind::Process)
            continue;
        // Waiting window messages are handled before each process, so other window handlers can
        // run in the middle of the repair.
        ui::ProcessMessages();
        const std::string path = FindingObjectPath(item.findingText);
        const unsigned long processId = processIdOf(item.findingText);
        if (KillProcessById(processId)) {
            log_.addLine("Running process " + quoted(path) + " terminated from memory.");
            ++totals_.ObjectsRemoved;
        } else {
            // Kept with its identifier for the second attempt in problematicProcesses(), after the
            // files and the registry are done.
            resisting_.push_back({path, processId});
            log_.addLine("Running process " + quoted(path) + " could not be killed from memory!");
        }
    }
}

void RepairRun::repairProgress(const std::vector<RepairItem>& items) {
    rebootNeeded_ = false;
    log_.addLine("");
    log_.addLine("*** REPAIR PROGRESS ***");
    for (const auto& item : items) {
        ui::ProcessMessages();
        const FindingKind kind = findingKindOf(item.findingText);
        if (kind == FindingKind::Folder) {
            folderList_.push_back(FindingObjectPath(item.findingText));
        } else if (isFileKind(kind)) {
            repairFile(FindingObjectPath(item.findingText));
        } else if (kind == FindingKind::RegistryKey) {
            const std::string keyPath = FindingObjectPath(item.findingText);
            if (isRootOnly(splitRegistryViewMark(keyPath).path))
                log_.addLine(leftAloneLine("Registry key " + quoted(keyPath)));
            else if (choices_.quarantine)
                quarantineRegistryKey(keyPath);
            else
                keysToDelete_.push_back({keyPath, {}});
        } else if (kind == FindingKind::RegistryValue) {
            const auto value = splitRegistryValueFinding(item.findingText);
            if (!value)
                continue;
            if (isRootOnly(value->keyPath))
                log_.addLine(leftAloneLine("Registry value " + quoted(value->valueName) + " in " + quoted(value->keyPath)));
            else if (choices_.quarantine)
                quarantineRegistryValue(*value, item.resetValue);
            else
                valuesToRemove_.push_back({registryValuePath(*value), item.resetValue, {}});
        }
    }
    settleUnquarantinableFiles();
}

// Quarantine is tested first, so with both options set the file is moved into the set and not
// shredded.
void RepairRun::repairFile(const std::string& path) {
    if (choices_.quarantine)
        quarantineFile(path);
    else if (choices_.shred)
        shredFile(path);
    else
        deleteFile(path);
}

void RepairRun::quarantineFile(const std::string& path) {
    // A file of a name already in the set keeps the earlier one and takes a free name.
    const std::string storedName =
        freeStoredName(ownName(path), false, [this](const std::string& name) { return takenInSet(name); });
    const std::string target = setFolder_ + "\\" + storedName;
    if (MoveFileForced(path, target)) {
        log_.addLine("File " + quoted(path) + " moved to quarantine.");
        quarantined_.files.push_back({path, storedName});
        ++totals_.ObjectsQuarantined;
        return;
    }
    // A file in use can often be read but not removed: the forced move then leaves a
    // whole copy in the set. That copy is the file's backup, and the file itself goes at
    // the next start of Windows.
    if (fileExists(target) && GetFileSizeOf(target) == GetFileSizeOf(path)) {
        quarantined_.files.push_back({path, storedName});
        ++totals_.ObjectsQuarantined;
        if (scheduleDeleteOnReboot(path))
            log_.addLine("File " + quoted(path) +
                         " has been copied to quarantine and set to be deleted on next Windows reboot.");
        else
            log_.addLine("File " + quoted(path) +
                         " has been copied to quarantine; it could not be set to be deleted on next Windows reboot "
                         "and stays in place.");
        return;
    }
    // Without a backup in the set, deleting the file at the next start would lose it:
    // only the user can decide that.
    DeleteFileForced(target);
    unquarantinable_.push_back(path);
}

namespace {

constexpr std::size_t filesNamedInQuestion = 10;

std::string deleteWithoutBackupQuestion(const std::vector<std::string>& paths) {
    std::string text = std::to_string(paths.size()) +
                       " file(s) could be neither moved nor copied into the quarantine, so no backup of them can be "
                       "kept:\r\n";
    for (std::size_t i = 0; i < paths.size() && i < filesNamedInQuestion; ++i)
        text += "\r\n" + paths[i];
    if (paths.size() > filesNamedInQuestion)
        text += "\r\n(and " + std::to_string(paths.size() - filesNamedInQuestion) + " more)";
    return text + "\r\n\r\nShould they be deleted on next Windows reboot without a backup? They cannot be restored "
                  "afterwards.";
}

} // namespace

void RepairRun::settleUnquarantinableFiles() {
    if (unquarantinable_.empty())
        return;
    const bool deleteThem = ui::messageBox(deleteWithoutBackupQuestion(unquarantinable_), "Confirm",
                                           MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
    for (const std::string& path : unquarantinable_) {
        const std::string failed = "Unable to move file " + quoted(path) + " to quarantine! ";
        if (!deleteThem)
            log_.addLine(failed + "The file has been left in place.");
        else if (scheduleDeleteOnReboot(path))
            log_.addLine(failed + "File has been set to be deleted on next Windows reboot without a backup.");
        else
            log_.addLine(failed + "The file could not be set to be deleted on next Windows reboot either and has "
                                  "been left in place.");
    }
}

// The path is logged before the attempt and each outcome is appended to that same line, so nothing
// may add a log line in between.
void RepairRun::shredFile(const std::string& path) {
    log_.addLine("Removing " + quoted(path) + "...");
    if (ShredFile(path)) {
        ++totals_.ObjectsRemoved;
        log_.appendToLastLine(" OK");
    } else if (scheduleDeleteOnReboot(path)) {
        log_.appendToLastLine(" FAILED, file has been set to be deleted on next Windows reboot.");
    } else {
        log_.appendToLastLine(" FAILED, file could not be set to be deleted on next Windows reboot either.");
    }
}

// Falls back from deletion now to deletion at the next start. ObjectsRemoved counts only a file
// that is already gone; a scheduled one sets rebootNeeded_ instead.
void RepairRun::deleteFile(const std::string& path) {
    if (DeleteFileForced(path)) {
        log_.addLine("File " + quoted(path) + " removed.");
        ++totals_.ObjectsRemoved;
    } else if (scheduleDeleteOnReboot(path)) {
        log_.addLine("File " + quoted(path) + " was NOT removed! File has been set to be deleted on next Windows reboot.");
    } else {
        log_.addLine("File " + quoted(path) +
                     " was NOT removed! File could not be set to be deleted on next Windows reboot either.");
    }
}

// keyPath ends with the mark for a key of the 64-bit half, which the backup then exports.
void RepairRun::quarantineRegistryKey(const std::string& keyPath) {
    const ViewedRegistryPath key = splitRegistryViewMark(keyPath);
    const auto regFile = backUpRegistryKey(setFolder_, key.path, key.view);
    if (!regFile) {
        log_.addLine("Registry key " + quoted(keyPath) + " could not be quarantined. Unable to export registry key.");
        return;
    }
    keepRegistryBackup(*regFile, key.view);
    log_.addLine("Registry key " + quoted(keyPath) + " has been quarantined.");
    ++totals_.ObjectsQuarantined;
    keysToDelete_.push_back({keyPath, *regFile});
}

void RepairRun::quarantineRegistryValue(const RegistryValueFinding& value, bool reset) {
    const std::string subject = "Registry value " + quoted(value.valueName) + " in " + quoted(value.keyPath);
    // Without a backup the value stays where it is.
    const auto regFile = backUpRegistryValue(setFolder_, value.keyPath, value.valueName, value.view);
    if (!regFile) {
        log_.addLine(subject + " could not be quarantined. Unable to export registry key.");
        return;
    }
    keepRegistryBackup(*regFile, value.view);
    log_.addLine(subject + " has been quarantined.");
    ++totals_.ObjectsQuarantined;
    valuesToRemove_.push_back({registryValuePath(value), reset, *regFile});
}

void RepairRun::keepRegistryBackup(const std::string& regFile, RegistryView view) {
    quarantined_.registryFiles.push_back(regFile);
    if (view == RegistryView::Bits64)
        quarantined_.registryFiles64.push_back(regFile);
}

// Works through the folders collected by repairProgress(): deleted outright without quarantine,
// moved into the set with it. A folder that fails is logged and the loop goes on to the next.
void RepairRun::folders() {
    log_.addLine("");
    log_.addLine("*** FOLDERS ***");
    for (const auto& path : folderList_) {
        if (!choices_.quarantine) {
            if (DeleteFolderForced(path)) {
                log_.addLine("Folder " + quoted(path) + " has been deleted.");
                ++totals_.ObjectsRemoved;
            } else {
                log_.addLine("Folder " + quoted(path) + " could not be deleted.");
            }
            continue;
        }
        // Moved into the set folder under its own name, or, when that name is taken,
        // under a free one (moving into the set would merge it with the other).
        const std::string storedName =
            freeStoredName(ownName(path), true, [this](const std::string& name) { return takenInSet(name); });
        // The destination differs between the two calls: the set folder itself when the folder
        // keeps its name, the full new path when it gets another one.
        const bool moved = storedName == ownName(path) ? MoveFolderTo(path, setFolder_)
                                                       : MoveFolderTo(path, setFolder_ + "\\" + storedName);
        // The folder must also be found under its stored name before it is recorded, because
        // putting it back later relies on that entry.
        if (moved && folderExists(setFolder_ + "\\" + storedName)) {
            log_.addLine("Folder " + quoted(path) + " has been moved into quarantine.");
            quarantined_.folders.push_back({path, storedName});
            ++totals_.ObjectsQuarantined;
        } else {
            log_.addLine("Folder " + quoted(path) + " could not be moved into quarantine.");
        }
    }
}

void RepairRun::registryValues() {
    log_.addLine("");
    log_.addLine("*** REGISTRY VALUES ***");
    for (const auto& value : valuesToRemove_) {
        const RegistryRemoval outcome = removeRegistryValue(value.entry, value.reset);
        log_.addLine(outcome.logLine);
        if (outcome.removed) {
            ++totals_.ObjectsRemoved;
            removedBackups_.push_back(value.regFile);
        }
    }
}

void RepairRun::registryKeys() {
    log_.addLine("");
    log_.addLine("*** REGISTRY KEYS ***");
    for (const auto& key : keysToDelete_) {
        const RegistryRemoval outcome = deleteRegistryKey(key.keyPath);
        log_.addLine(outcome.logLine);
        if (outcome.removed) {
            ++totals_.ObjectsRemoved;
            removedBackups_.push_back(key.regFile);
        }
    }
}

// Tries once more to kill the processes that survived memoryScan(), this time with Explorer
// closed. With none left it returns at once, so the desktop is not taken down for nothing.
void RepairRun::problematicProcesses() {
    if (resisting_.empty())
        return;
    log_.addLine("");
    log_.addLine("*** PROBLEMATIC PROCESSES ***");
    // A process that survives its first kill may be kept alive by Explorer.
    TerminateProcessByPath(sysops::windowsFolder() + "\\Explorer.EXE");
    // Allows two seconds for the end of Explorer to take effect before the second attempt.
    Sleep(2000);
    // Each process that survives again brings up a message box, and Explorer stays closed until
    // the last box has been answered.
    for (const auto& process : resisting_)
        if (!KillProcessById(process.processId))
            ui::messageBox("Unable to kill process " + quoted(process.path) +
                               "! This process is probably related to other running processes.",
                           "Warning", MB_OK | MB_ICONWARNING);
    Sleep(2000);
    // Explorer was ended above, and without this start the user could be left with no taskbar or
    // desktop.
    ShellExecuteA(nullptr, "open", SystemToolPath("Explorer.exe").c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// Decides what becomes of the set folder. It stays when the backup file and the index entry are
// written, is deleted when nothing was quarantined, and has its objects put back when the set
// could not be recorded.
void RepairRun::prepareQuarantineFiles(IniFile& index, const BackupSetWriter& writeBackupSet) {
    log_.addLine("");
    log_.addLine("Preparing quarantine files...");
    if (!choices_.quarantine || quarantined_.empty())
        DeleteFolderForced(setFolder_);
    else if (!writeBackupSet(stamp_, quarantined_, index))
        putBackUnrecordedSet();
}

// A set whose backup file or index entry could not be written can never be listed or
// restored, and emptying the quarantine would delete it unseen: its objects go back
// where they came from now, and the log names each one and where it is.
void RepairRun::putBackUnrecordedSet() {
    log_.addLine("Unable to write backup file " + quoted(layout_.backupFile(stamp_)) +
                 " or its entry in Quarantine.ini! The quarantined objects are put back:");
    const BackupSet left = restoreBackupSet(layout_, stamp_, quarantined_);
    const auto report = [this](const char* kind, const std::vector<QuarantinedObject>& objects,
                               const std::vector<QuarantinedObject>& notBack) {
        for (const auto& object : objects) {
            const bool stays = std::any_of(notBack.begin(), notBack.end(), [&object](const QuarantinedObject& other) {
                return other.storedName == object.storedName;
            });
            log_.addLine(std::string(kind) + " " + quoted(object.originalPath) +
                         (stays ? " stays in " + quoted(setFolder_ + "\\" + object.storedName) + "."
                                : " is back in its place."));
            // What is back in its place was neither quarantined nor removed.
            if (!stays)
                --totals_.ObjectsQuarantined;
        }
    };
    report("File", quarantined_.files, left.files);
    report("Folder", quarantined_.folders, left.folders);
    for (const auto& regFile : quarantined_.registryFiles) {
        const bool stays = std::find(left.registryFiles.begin(), left.registryFiles.end(), regFile) !=
                           left.registryFiles.end();
        log_.addLine("Registry backup " + quoted(regFile) + (stays ? " stays in the quarantine." : " has been imported again."));
        if (stays)
            continue;
        --totals_.ObjectsQuarantined;
        if (std::find(removedBackups_.begin(), removedBackups_.end(), regFile) != removedBackups_.end())
            --totals_.ObjectsRemoved;
    }
    if (left.files.empty() && left.folders.empty() && left.registryFiles.empty())
        DeleteFolderForced(setFolder_);
}

// Files and folders lie side by side in the set folder, so one test serves the stored names of
// both.
bool RepairRun::takenInSet(const std::string& name) const { return pathExists(setFolder_ + "\\" + name); }


// The flag is raised only after a deletion has really been scheduled, so rebootNeeded() stays
// false when each attempt failed.
bool RepairRun::scheduleDeleteOnReboot(const std::string& path) {
    if (!DeleteOnReboot(path))
        return false;
    rebootNeeded_ = true;
    return true;
}
