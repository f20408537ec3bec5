#include "workshop/ServerFile.h"

#include <windows.h>

#include "components/WinHandle.h"
#include "system/PathText.h"

bool isServerLibrary(const std::string& file) {
    return file.size() >= 4 && upperAscii(file.substr(file.size() - 4)) == ".DLL";
}

bool UnregisterServer(const std::string& file) {
    if (!isServerLibrary(file))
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
