#include "remediation/Quarantine/QuarantineDisk.h"

#include "components/AsciiCase.h"
#include "components/ProgramFolder.h"
#include "remediation/Quarantine/RegExportText.h"
#include "remediation/Quarantine/RegistryBackup.h"
#include "components/WholeFile.h"
#include "settings/FileReplace.h"
#include "settings/IniFile.h"
#include "system/FileOperations.h"
#include "system/FileSystemState.h"

#include <optional>
#include <stdexcept>
#include <utility>
#include <windows.h>

QuarantineLayout currentQuarantineLayout() { return QuarantineLayout{ProgramFolder()}; }

bool createSetFolder(const QuarantineLayout& layout, const std::string& stamp) {
    const bool quarantineWasMissing = !folderExists(layout.folder());
    const bool created = sysops::createFolderWithParents(layout.setFolder(stamp));
    if (quarantineWasMissing && folderExists(layout.folder())) {
        const DWORD attributes = GetFileAttributesA(layout.folder().c_str());
        SetFileAttributesA(layout.folder().c_str(), attributes | FILE_ATTRIBUTE_HIDDEN);
    }
    return created;
}

std::string readFileBytes(const std::string& path) {
    if (std::optional<std::string> content = readWholeFile(path))
        return std::move(*content);
    throw std::runtime_error("Cannot open file \"" + path + "\".");
}

namespace {

// The same folder, also when one of the two names is the short form of the other (a
// program started through its short path on the 95 family writes short paths).
bool sameFolder(const std::string& left, const std::string& right) {
    if (upperAscii(left) == upperAscii(right))
        return true;
    char shortLeft[MAX_PATH] = {};
    char shortRight[MAX_PATH] = {};
    return GetShortPathNameA(left.c_str(), shortLeft, MAX_PATH) > 0 &&
           GetShortPathNameA(right.c_str(), shortRight, MAX_PATH) > 0 && upperAscii(shortLeft) == upperAscii(shortRight);
}

void checkInsideScope(const QuarantineLayout& layout, const std::string& stamp, const BackupSet& set,
                      const RestoreScope& scope) {
    const std::vector<std::string> roots = registryRootsOf(set, scope);
    for (const std::string& regFile : set.registryFiles) {
        if (!isPlainName(ownName(regFile)) || !sameFolder(originalFolder(regFile), layout.setFolder(stamp)))
            throw DamagedBackup("The registry backup \"" + regFile + "\" is no file of the set's folder.");
        checkRegistryBackup(regFile, roots);
    }
    for (const IniEntryBackup& entry : set.iniEntries)
        if (!scope.holdsIniFile(entry.file))
            throw DamagedBackup("The INI file \"" + entry.file + "\" is none that a repair changes.");
    for (const AbsentRegistryValue& value : set.absentValues)
        if (registryBackupDamage({"[" + value.keyPath + "]"}, roots))
            throw DamagedBackup("The registry key \"" + value.keyPath + "\" lies below no root that a repair changes.");
}

} // namespace

BackupSet loadBackupSet(const QuarantineLayout& layout, const std::string& stamp, const RestoreScope& scope) {
    BackupSet set = parseBackupFile(readFileBytes(layout.backupFile(stamp)));
    checkInsideScope(layout, stamp, set, scope);
    return set;
}

std::vector<std::string> registryRootsOf(const BackupSet& set, const RestoreScope& scope) {
    return set.repairedLines.empty() ? findingRegistryRoots() : scope.workshopRegistryRoots;
}

void checkRegistryBackup(const std::string& regFile, const std::vector<std::string>& roots) {
    std::vector<std::string> lines;
    try {
        lines = registryBackupLines(regFile);
    } catch (const std::runtime_error&) {
        return;
    }
    if (const auto damage = registryBackupDamage(lines, roots))
        throw DamagedBackup("The registry backup \"" + regFile + "\" may not be imported: " + *damage + ".");
}

bool saveBackupSet(const std::string& backupFile, const BackupSet& set) {
    return writeFileReplacing(backupFile, formatBackupFile(set));
}

bool storeBackupSet(const QuarantineLayout& layout, const std::string& stamp, const BackupSet& set, IniFile& index) {
    const std::string backupFile = layout.backupFile(stamp);
    if (!saveBackupSet(backupFile, set))
        return false;
    index.writeFullString(stamp, "FileName", backupFile);
    // A set missing from the index is never listed, and emptying the quarantine would
    // delete it unseen: the entry is written now, not when the index is released.
    if (index.close())
        return true;
    index.eraseSection(stamp);
    DeleteFileForced(backupFile);
    return false;
}
