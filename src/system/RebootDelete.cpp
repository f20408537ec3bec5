#include "system/RebootDelete.h"

#include "components/WholeFile.h"
#include "components/WindowsFamily.h"
#include "components/Wow64.h"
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

} // namespace

bool DeleteOnReboot(const std::string& path) {
    if (!fileExists(path))
        return false;
    // Every NT release reads the pending renames of the delayed move and none reads
    // Wininit.ini, so the family decides, not the release.
    if (IsNtFamily()) {
        // Windows works through the list at the restart, without WOW64: the file is
        // listed by the name Windows knows it by (a file of the real system folder by its
        // System32 name, one of the system folder this program sees by its SysWOW64
        // name), given with the redirection off so that the name is taken as it stands.
        const std::string listed = unredirectedPath(path);
        std::optional<FileSystemRedirectionOff> realSystemFolder;
        if (listed != path)
            realSystemFolder.emplace();
        return MoveFileExA(listed.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != 0;
    }
    return AddWininitDelete(path);
}

bool AddWininitDelete(const std::string& path) {
    const std::string wininit = withTrailingBackslash(sysops::windowsFolder()) + "Wininit.ini";
    // A file that exists but cannot be read whole is left alone: treating it as absent
    // would overwrite the deletions already pending in it.
    const FileContent old = readFileContent(wininit);
    if (old.state == FileContent::State::Unreadable)
        return false;
    const std::optional<std::string> oldText =
        old.state == FileContent::State::Read ? std::optional<std::string>(old.bytes) : std::nullopt;
    return writeFileReplacing(wininit, addWininitDeleteLine(oldText, shortPathOf(path)));
}
