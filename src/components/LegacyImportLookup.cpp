#include "components/LegacyImportLookup.h"

#include <windows.h>

extern "C" void* legacyImportLookup(const char* module, const char* name) {
    const HMODULE loaded = GetModuleHandleA(module);
    return loaded ? reinterpret_cast<void*>(GetProcAddress(loaded, name)) : nullptr;
}
