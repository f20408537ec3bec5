#include "components/ProgramFolder.h"

#include <windows.h>

namespace {

std::string executableFolder() {
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    const auto slash = folder.find_last_of("\\/");
    folder.erase(slash == std::string::npos ? 0 : slash + 1);
    return folder;
}

std::string& programFolderValue() {
    static std::string folder = executableFolder();
    return folder;
}

} // namespace

const std::string& ProgramFolder() { return programFolderValue(); }

void SetProgramFolder(const std::string& folder) {
    std::string& value = programFolderValue();
    value = folder;
    if (!value.empty() && value.back() != '\\')
        value += '\\';
}
