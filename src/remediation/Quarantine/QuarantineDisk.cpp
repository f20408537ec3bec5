#include "remediation/Quarantine/QuarantineDisk.h"

#include "components/ProgramFolder.h"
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

BackupSet loadBackupSet(const std::string& backupFile) { return parseBackupFile(readFileBytes(backupFile)); }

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
