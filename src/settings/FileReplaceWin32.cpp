#include "settings/FileReplace.h"

#include <windows.h>

namespace {

bool writeWholeFile(const std::string& path, std::string_view content) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
                    written == content.size() && FlushFileBuffers(file);
    const DWORD error = ok ? ERROR_SUCCESS : GetLastError();
    CloseHandle(file);
    SetLastError(error);
    return ok;
}

// MoveFileEx does not exist on the 95 family; there the old file is deleted first.
bool replaceWith(const std::string& temporary, const std::string& path) {
    if (MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    if (GetLastError() != ERROR_CALL_NOT_IMPLEMENTED)
        return false;
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES && !DeleteFileA(path.c_str()))
        return false;
    return MoveFileA(temporary.c_str(), path.c_str()) != 0;
}

// A short free name in the target's folder ("new" + digits + ".tmp"), made by the
// system: a name longer than the target's could pass the 259 characters a path may
// have where the target's own does not.
std::string temporaryBeside(const std::string& path) {
    const auto slash = path.find_last_of("\\/");
    // The separator stays: "C:" alone would name the current folder of drive C.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    char name[MAX_PATH] = {};
    if (GetTempFileNameA(folder.c_str(), "new", 0, name) == 0)
        return {};
    return name;
}

} // namespace

bool canWriteReplacing(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return false;
    const std::string temporary = temporaryBeside(path);
    if (temporary.empty())
        return false;
    DeleteFileA(temporary.c_str());
    return true;
}

bool writeFileReplacing(const std::string& path, std::string_view content) {
    // Windows refuses to replace a read-only file; some emulations do not, so ask first.
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    const std::string temporary = temporaryBeside(path);
    if (temporary.empty())
        return false;
    if (writeWholeFile(temporary, content) && replaceWith(temporary, path))
        return true;
    const DWORD error = GetLastError();
    DeleteFileA(temporary.c_str());
    SetLastError(error);
    return false;
}
