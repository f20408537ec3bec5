#include "components/ProgramFolder.h"

#include <windows.h>

namespace {

std::string executableFolder() {
    std::string folder = RunningExecutablePath();
    const auto slash = folder.find_last_of("\\/");
    folder.erase(slash == std::string::npos ? 0 : slash + 1);
    return folder;
}

std::string& programFolderValue() {
    static std::string folder = executableFolder();
    return folder;
}

} // namespace

std::string RunningExecutablePath() {
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, length);
}

const std::string& ProgramFolder() { return programFolderValue(); }

void SetProgramFolder(const std::string& folder) {
    std::string& value = programFolderValue();
    value = folder;
    if (!value.empty() && value.back() != '\\')
        value += '\\';
}
