#include "remediation/Quarantine/QuarantineDisk.h"

#include "components/ProgramFolder.h"
#include "components/WinHandle.h"
#include "settings/FileReplace.h"
#include "settings/IniFile.h"
#include "system/FileOperations.h"
#include "system/FileOperations.h"
#include "system/FileSystemState.h"

#include <stdexcept>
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
    const UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        throw std::runtime_error("Cannot open file \"" + path + "\".");
    std::string content;
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr)) {
        if (read == 0)
            return content;
        content.append(buffer, read);
    }
    throw std::runtime_error("Cannot read file \"" + path + "\".");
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
