/*
 * Has a file deleted at the next start of Windows through the mechanism that the running Windows
 * family reads. DeleteOnReboot chooses it; for Wininit.ini, AddWininitDelete reads the whole file,
 * has a line added to the text and writes everything back.
 */
#include "remediation/SystemOperations/RebootDelete.h"

#include "components/WinHandle.h"
#include "components/WindowsFamily.h"
#include "remediation/SystemOperations/FileSystemState.h"
#include "remediation/SystemOperations/PathText.h"
#include "remediation/SystemOperations/WininitText.h"

#include <windows.h>

#include <optional>

namespace {

std::string shortPathOf(const std::string& path) {
    char buffer[MAX_PATH + 1] = {};
    const DWORD length = GetShortPathNameA(path.c_str(), buffer, sizeof buffer);
    // When the buffer is too small the call returns the size it needs, so a length beyond the
    // buffer counts as failure and gives an empty string.
    return length > 0 && length < sizeof buffer ? std::string(buffer, length) : std::string();
}

std::optional<std::string> readWholeFile(const std::string& path) {
    const UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    // No value means the file could not be opened, which stays distinct from an empty file.
    if (!file)
        return std::nullopt;
    std::string content;
    char block[4096];
    DWORD read = 0;
    while (ReadFile(file.get(), block, sizeof block, &read, nullptr) && read > 0)
        content.append(block, read);
    return content;
}

void writeWholeFile(const std::string& path, const std::string& content) {
    // CREATE_ALWAYS empties an existing file, so the content must already hold each line that is
    // to survive.
    const UniqueHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (file)
        WriteFile(file.get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
}

} // namespace

void DeleteOnReboot(const std::string& path) {
    if (!sysops::fileExists(path))
        return;
    // Every NT release reads the pending renames of the delayed move and none reads
    // Wininit.ini, so the family decides, not the release.
    if (IsNtFamily())
        MoveFileExA(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    else
        AddWininitDelete(path);
}

void AddWininitDelete(const std::string& path) {
    const std::string wininit = withTrailingBackslash(sysops::windowsFolder()) + "Wininit.ini";
    // The read has closed its handle before the write opens the file without sharing. Wininit.ini
    // needs short paths.
    writeWholeFile(wininit, addWininitDeleteLine(readWholeFile(wininit), shortPathOf(path)));
}
