#include "protection/MonitorRegistry.h"

#include "components/RegistryKey.h"
#include "protection/MonitorFlag.h"

#include <windows.h>

#include <optional>
#include <string>

namespace {

RegistryKey openMonitorKey() {
    return RegistryKey::create(HKEY_CURRENT_USER, monitorKeyPath, KEY_QUERY_VALUE | KEY_SET_VALUE);
}

} // namespace

void writeMonitorFlag(const char* valueName, bool value) {
    openMonitorKey().writeText(valueName, monitorFlagText(value));
}

bool readMonitorFlag(const char* valueName, bool defaultValue) {
    const RegistryKey key = openMonitorKey();
    if (!key.isOpen())
        return defaultValue;
    return monitorFlagFromText(key.readText(valueName), defaultValue);
}

void SetBlockAllProcesses(bool flag) { writeMonitorFlag(blockAllProcessesValue, flag); }
