#include "workshop/ServerFile.h"

#include <windows.h>

#include "components/WinHandle.h"
#include "system/PathText.h"

bool UnregisterServer(const std::string& file) {
    if (file.size() < 4 || upperAscii(file.substr(file.size() - 4)) != ".DLL")
        return false;
    HMODULE library = LoadLibraryA(file.c_str());
    if (!library)
        return false;
    using EntryPoint = HRESULT(STDAPICALLTYPE*)();
    const auto unregister = procAddress<EntryPoint>(library, "DllUnregisterServer");
    if (unregister)
        unregister();
    FreeLibrary(library);
    return unregister != nullptr;
}
