#include "settings/RunEntryRegistry.h"

#include "components/ProgramFolder.h"
#include "components/RegistryKey.h"
#include "settings/RunEntry.h"

#include <windows.h>

#include <string>

void createRunEntry() {
    const RegistryKey key = RegistryKey::create(HKEY_CURRENT_USER, runKeyPath, KEY_QUERY_VALUE | KEY_SET_VALUE);
    if (!key.isOpen() || key.hasValue(runValueName))
        return;
    key.writeText(runValueName, runEntryData(RunningExecutablePath()));
}

void removeRunEntry() { RegistryKey::open(HKEY_CURRENT_USER, runKeyPath, KEY_SET_VALUE).deleteValue(runValueName); }
