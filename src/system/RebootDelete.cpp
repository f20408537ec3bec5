#include "system/RebootDelete.h"

#include "components/WinHandle.h"
#include "components/WindowsFamily.h"
#include "settings/FileReplace.h"
#include "system/FileSystemState.h"
#include "system/PathText.h"
#include "system/WininitText.h"

#include <windows.h>

#include <optional>

namespace {

std::string shortPathOf(const std::string& path) {
    char buffer[MAX_PATH + 1] = {};
    const DWORD length = GetShortPathNameA(path.c_str(), buffer, sizeof buffer);
    return length > 0 && length < sizeof buffer ? std::string(buffer, length) : std::string();
}

// The old Wininit.ini: nothing when there is none. A file that exists but cannot be
// opened or read whole is an error: treating it as absent would overwrite the
// deletions already pending in it.
struct WininitContent {
    bool readable;
    std::optional<std::string> text;
};

WininitContent readWininit(const std::string& path) {
    const UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        const DWORD error = GetLastError();
        return {error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND, std::nullopt};
    }
    std::string content;
    char block[4096];
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file.get(), block, sizeof block, &read, nullptr))
            return {false, std::nullopt};
        if (read == 0)
            return {true, content};
        content.append(block, read);
    }
}

} // namespace

bool DeleteOnReboot(const std::string& path) {
    if (!fileExists(path))
        return false;
    // Every NT release reads the pending renames of the delayed move and none reads
    // Wininit.ini, so the family decides, not the release.
    if (IsNtFamily())
        return MoveFileExA(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != 0;
    return AddWininitDelete(path);
}

bool AddWininitDelete(const std::string& path) {
    const std::string wininit = withTrailingBackslash(sysops::windowsFolder()) + "Wininit.ini";
    const WininitContent old = readWininit(wininit);
    if (!old.readable)
        return false;
    return writeFileReplacing(wininit, addWininitDeleteLine(old.text, shortPathOf(path)));
}
