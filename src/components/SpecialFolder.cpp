#include "components/SpecialFolder.h"

#include "components/WinHandle.h"

#include <windows.h>
#include <shlobj.h>

namespace {

using GetFolderPathFunction = HRESULT(WINAPI*)(HWND owner, int folder, HANDLE token, DWORD flags, LPSTR path);

GetFolderPathFunction lookUpGetFolderPath() {
    if (const HMODULE shell = GetModuleHandleA("shell32.dll"))
        if (const auto function = procAddress<GetFolderPathFunction>(shell, "SHGetFolderPathA"))
            return function;
    // Loaded for the rest of the run where the system carries it.
    const HMODULE shfolder = LoadLibraryA("shfolder.dll");
    return shfolder != nullptr ? procAddress<GetFolderPathFunction>(shfolder, "SHGetFolderPathA") : nullptr;
}

std::string pathThroughItemList(int folder) {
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

std::string folderWithoutTrailingBackslash(UINT(WINAPI* query)(LPSTR, UINT)) {
    char path[MAX_PATH] = {};
    const UINT length = query(path, MAX_PATH);
    std::string folder(path, length < MAX_PATH ? length : 0);
    if (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    return folder;
}

} // namespace

std::string specialFolderPath(int folder) {
    static const GetFolderPathFunction getFolderPath = lookUpGetFolderPath();
    if (getFolderPath == nullptr)
        return pathThroughItemList(folder);
    char path[MAX_PATH] = {};
    // S_FALSE: a folder the system knows but that does not exist; it counts as none,
    // as with the item list.
    return getFolderPath(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path) == S_OK ? path : std::string();
}

std::string windowsFolderPath() { return folderWithoutTrailingBackslash(GetWindowsDirectoryA); }

std::string systemFolderPath() { return folderWithoutTrailingBackslash(GetSystemDirectoryA); }
