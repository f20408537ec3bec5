#include "system/ShellFileOperation.h"

#include <windows.h>
#include <shellapi.h>

namespace sysops {
namespace {

// The shell reads lists of paths, each ended by a zero and the list by a second one.
std::string pathList(const std::string& path) {
    std::string list = path;
    list.push_back('\0');
    list.push_back('\0');
    return list;
}

bool runShellOperation(UINT operation, const std::string& from, const std::string* to) {
    const std::string source = pathList(from);
    const std::string target = to ? pathList(*to) : std::string();
    SHFILEOPSTRUCTA request{};
    request.hwnd = nullptr;
    request.wFunc = operation;
    request.pFrom = source.c_str();
    request.pTo = to ? target.c_str() : nullptr;
    request.fFlags = FOF_NOCONFIRMATION | FOF_SILENT;
    return SHFileOperationA(&request) == 0;
}

} // namespace

bool shellMove(const std::string& source, const std::string& target) {
    return runShellOperation(FO_MOVE, source, &target);
}

bool shellDelete(const std::string& path) {
    return runShellOperation(FO_DELETE, path, nullptr);
}

} // namespace sysops
