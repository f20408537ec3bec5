#include "components/SpecialFolder.h"

#include <windows.h>
#include <shlobj.h>

std::string specialFolderPath(int folder) {
    LPITEMIDLIST items = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, folder, &items)) || !items)
        return {};
    char path[MAX_PATH] = {};
    const bool found = SHGetPathFromIDListA(items, path) != FALSE;
    IMalloc* memory = nullptr;
    if (SUCCEEDED(SHGetMalloc(&memory)) && memory) {
        memory->Free(items);
        memory->Release();
    }
    return found ? path : std::string();
}

namespace {

std::string folderWithoutTrailingBackslash(UINT(WINAPI* query)(LPSTR, UINT)) {
    char path[MAX_PATH] = {};
    const UINT length = query(path, MAX_PATH);
    std::string folder(path, length < MAX_PATH ? length : 0);
    if (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    return folder;
}

} // namespace

std::string windowsFolderPath() { return folderWithoutTrailingBackslash(GetWindowsDirectoryA); }

std::string systemFolderPath() { return folderWithoutTrailingBackslash(GetSystemDirectoryA); }
