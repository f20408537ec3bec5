#include "workshop/RepairBackup.h"

#include <windows.h>

#include "components/AsciiCase.h"
#include "findings/FindingText.h"
#include "remediation/Quarantine/QuarantineDisk.h"
#include "remediation/Quarantine/RegistryBackup.h"
#include "remediation/Quarantine/StoredName.h"
#include "settings/DayCount.h"
#include "settings/SettingsFile.h"
#include "system/FileOperations.h"
#include "system/FileSystemState.h"
#include "system/RegistryOperations.h"
#include "workshop/RepairedIniFiles.h"
#include "workshop/ServerFile.h"

namespace {

using Action = RepairStep::Action;

// The set's name on the Quarantine page says where it comes from; the day number
// before the blank still gives its date.
std::string workshopStamp() {
    return formatDayCount(currentDayCount(), userDecimalSeparator()) + " Advanced Workshop";
}

// The section's lines "key=value" as the file holds them (quotes kept), read through
// the profile functions as the repair writes them.
std::vector<std::pair<std::string, std::string>> iniSection(const std::string& file, const std::string& section) {
    std::string buffer(4096, '\0');
    DWORD length = 0;
    while ((length = GetPrivateProfileSectionA(section.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()),
                                               file.c_str())) + 2 >= buffer.size())
        buffer.resize(buffer.size() * 2);
    std::vector<std::pair<std::string, std::string>> entries;
    for (std::size_t at = 0; at < length;) {
        const std::string line(buffer.c_str() + at);
        at += line.size() + 1;
        const auto equals = line.find('=');
        if (equals != std::string::npos)
            entries.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
    return entries;
}

} // namespace

RestoreScope workshopRestoreScope(const SystemSources& sources) {
    RestoreScope scope;
    for (const char* file : repairedini::all)
        scope.iniFiles.push_back(sources.windowsFolder + "\\" + file);
    scope.workshopRegistryRoots = {sources.currentUserPath, sources.localMachinePath, sources.classesRootPath};
    return scope;
}

RepairBackup::RepairBackup(WorkshopQuarantine quarantine, const SystemSources& sources)
    : quarantine_(std::move(quarantine)), sources_(sources), stamp_(workshopStamp()),
      setFolder_(quarantine_.layout.setFolder(stamp_)) {}

bool RepairBackup::backUpLine(const std::string& lineText, const std::vector<RepairStep>& steps) {
    if (!createSetFolder(quarantine_.layout, stamp_))
        return false;
    const BackupSet before = set_;
    for (const RepairStep& step : steps) {
        if (!backUpStep(step)) {
            dropAddedSince(before);
            return false;
        }
    }
    set_.repairedLines.push_back(lineText);
    return true;
}

bool RepairBackup::backUpStep(const RepairStep& step) {
    switch (step.action) {
    case Action::StopService:
        set_.stoppedServices.push_back(step.name);
        return true;
    case Action::RemoveFile: return !fileExists(step.path) || (backUpFile(step.path) && backUpServerClass(step));
    case Action::DeleteKeyTree: {
        const std::string key = sources_.keyPath(step.root, step.path + "\\" + step.name);
        return !RegistryKeyExists(key, step.view) ||
               keepRegistryBackup(backUpRegistryKey(setFolder_, key, step.view), step.view);
    }
    case Action::DeleteValue: {
        // A value that is not there has no data to keep.
        const std::string key = sources_.keyPath(step.root, step.path);
        return !RegistryValueExists(key, step.name, step.view) ||
               keepRegistryBackup(backUpRegistryValue(setFolder_, key, markedValueName(step.name), step.view),
                                  step.view);
    }
    case Action::WriteInteger:
    case Action::WriteText: return backUpValueWrite(step);
    case Action::WriteIniEntry:
    case Action::DeleteIniEntry: return keepIniEntries(step);
    // Not kept: the text edit of a file, whose restore would have to overwrite the
    // file, which a restore never does.
    case Action::EditFile: return true;
    }
    return true;
}

// A copy, not a move: the repair unregisters a server from its file before deleting it.
bool RepairBackup::backUpFile(const std::string& path) {
    const std::string storedName = freeStoredName(
        ownName(path), false, [this](const std::string& name) { return pathExists(setFolder_ + "\\" + name); });
    if (!CopyFileA(path.c_str(), (setFolder_ + "\\" + storedName).c_str(), TRUE))
        return false;
    set_.files.push_back({path, storedName});
    return true;
}

// The server's unregistration removes its class registration, which the restore must
// bring back with the file. Only a DLL is unregistered.
bool RepairBackup::backUpServerClass(const RepairStep& step) {
    if (step.name.empty() || !isServerLibrary(step.path))
        return true;
    const std::string classKey = sources_.keyPath(RegistryRoot::ClassesRoot, "CLSID\\" + step.name);
    return !RegistryKeyExists(classKey) || keepRegistryBackup(backUpRegistryKey(setFolder_, classKey));
}

// A value written over one that is there keeps that one's export; one written where
// there was none is kept as absent, so that the restore deletes it.
bool RepairBackup::backUpValueWrite(const RepairStep& step) {
    const std::string key = sources_.keyPath(step.root, step.path);
    if (RegistryValueExists(key, step.name, step.view))
        return keepRegistryBackup(backUpRegistryValue(setFolder_, key, markedValueName(step.name), step.view),
                                  step.view);
    set_.absentValues.push_back({key, step.name, step.view});
    return true;
}

// The entry (or with no key, every entry of the section) as it is now; an entry the
// repair writes where there was none is kept as absent, so that the restore deletes it.
// A file that is none of the findings' INI files is refused: a restore never writes it.
bool RepairBackup::keepIniEntries(const RepairStep& step) {
    const std::string file = sources_.iniFilePath(step.path);
    if (!workshopRestoreScope(sources_).holdsIniFile(file))
        return false;
    const auto entries = iniSection(file, step.section);
    bool found = false;
    for (const auto& [key, value] : entries) {
        if (!step.name.empty() && upperAscii(key) != upperAscii(step.name))
            continue;
        set_.iniEntries.push_back({file, step.section, key, value});
        found = true;
    }
    if (!found && step.action == Action::WriteIniEntry)
        set_.iniEntries.push_back({file, step.section, step.name, std::nullopt});
    return true;
}

bool RepairBackup::keepRegistryBackup(const std::optional<std::string>& regFile, RegistryView view) {
    if (!regFile)
        return false;
    set_.registryFiles.push_back(*regFile);
    if (view == RegistryView::Bits64)
        set_.registryFiles64.push_back(*regFile);
    return true;
}

void RepairBackup::dropAddedSince(const BackupSet& before) {
    for (std::size_t i = before.files.size(); i < set_.files.size(); ++i)
        DeleteFileForced(setFolder_ + "\\" + set_.files[i].storedName);
    for (std::size_t i = before.registryFiles.size(); i < set_.registryFiles.size(); ++i)
        DeleteFileForced(set_.registryFiles[i]);
    set_ = before;
}

void RepairBackup::dropFilesLeftInPlace() {
    if (!written_)
        return;
    BackupSet settled = set_;
    std::vector<std::string> dropped;
    settled.files.clear();
    for (const QuarantinedObject& file : set_.files) {
        if (fileExists(file.originalPath))
            dropped.push_back(setFolder_ + "\\" + file.storedName);
        else
            settled.files.push_back(file);
    }
    // The copies go only once the backup file no longer lists them.
    if (dropped.empty() || !saveBackupSet(quarantine_.layout.backupFile(stamp_), settled))
        return;
    for (const std::string& copy : dropped)
        DeleteFileForced(copy);
    set_ = std::move(settled);
}

bool RepairBackup::write() {
    written_ = false;
    if (set_.empty() && set_.stoppedServices.empty()) {
        DeleteFolderForced(setFolder_);
        return true;
    }
    written_ = quarantine_.writeBackupSet(stamp_, set_);
    if (!written_)
        DeleteFolderForced(setFolder_);
    return written_;
}
