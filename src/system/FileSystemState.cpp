#include "system/FileSystemState.h"

#include "system/PathText.h"
#include "system/SystemTools.h"

#include <windows.h>

namespace sysops {

std::string windowsFolder() {
    char buffer[MAX_PATH + 1] = {};
    const UINT length = GetWindowsDirectoryA(buffer, sizeof buffer);
    return length < sizeof buffer ? std::string(buffer, length) : std::string();
}

std::string systemFolder() {
    char buffer[MAX_PATH + 1] = {};
    const UINT length = GetSystemDirectoryA(buffer, sizeof buffer);
    return length < sizeof buffer ? std::string(buffer, length) : std::string();
}

bool createFolderWithParents(const std::string& folder) {
    std::string path = folder;
    while (!path.empty() && path.back() == '\\')
        path.pop_back();
    if (path.empty() || folderExists(path))
        return true;
    const std::string parent = withoutLastCharacter(FolderPart(path));
    // A drive ("C:") or a share root ends the climb; CreateDirectory decides there.
    if (!parent.empty() && parent != path)
        createFolderWithParents(parent);
    CreateDirectoryA(path.c_str(), nullptr);
    return folderExists(path);
}

void runIfBuilt(const std::optional<std::string>& commandLine) {
    if (commandLine)
        RunSystemTool(*commandLine);
}

} // namespace sysops
