#include "system/FileSystemState.h"

#include "system/PathText.h"
#include "system/SystemTools.h"

#include <windows.h>

namespace sysops {

bool fileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool folderExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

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
