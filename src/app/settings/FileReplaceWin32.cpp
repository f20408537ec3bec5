/*
 * Replaces a file's content by writing a neighbour with ".new" added to its name and then moving
 * that over the old name, so a failed write leaves the old file untouched.
 */
#include "app/settings/FileReplace.h"

#include <windows.h>

namespace {

bool writeWholeFile(const std::string& path, std::string_view content) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    // A short write counts as a failure. The flush puts the content on disk before the move gives
    // it the real name.
    const bool ok = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
                    written == content.size() && FlushFileBuffers(file);
    CloseHandle(file);
    return ok;
}

// MoveFileEx does not exist on the 95 family; there the old file is deleted first.
bool replaceWith(const std::string& temporary, const std::string& path) {
    if (MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    // Any other error means the move exists but failed, so the old file is not deleted.
    if (GetLastError() != ERROR_CALL_NOT_IMPLEMENTED)
        return false;
    // A missing old file is no error; there is simply nothing to delete.
    if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES && !DeleteFileA(path.c_str()))
        return false;
    return MoveFileA(temporary.c_str(), path.c_str()) != 0;
}

} // namespace

bool writeFileReplacing(const std::string& path, std::string_view content) {
    const std::string temporary = path + ".new";
    if (writeWholeFile(temporary, content) && replaceWith(temporary, path))
        return true;
    DeleteFileA(temporary.c_str());
    return false;
}
