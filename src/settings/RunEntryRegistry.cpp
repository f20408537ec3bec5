#include "settings/RunEntryRegistry.h"

#include "components/RegistryKey.h"
#include "settings/RunEntry.h"

#include <windows.h>

#include <string>

namespace {

std::string runningExecutablePath() {
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, length);
}

} // namespace

void createRunEntry() {
    const RegistryKey key = RegistryKey::create(HKEY_CURRENT_USER, runKeyPath, KEY_QUERY_VALUE | KEY_SET_VALUE);
    if (!key.isOpen() || key.hasValue(runValueName))
        return;
    key.writeText(runValueName, runEntryData(runningExecutablePath()));
}

void removeRunEntry() { RegistryKey::open(HKEY_CURRENT_USER, runKeyPath, KEY_SET_VALUE).deleteValue(runValueName); }
