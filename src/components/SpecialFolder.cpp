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
