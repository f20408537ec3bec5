/*
 * Reads, tests and writes single text values below HKEY_LOCAL_MACHINE, where each call opens its
 * own key with only the access right it needs.
 */
#include "winsock/MachineRegistry.h"

#include "components/RegistryKey.h"
#include "components/SystemError.h"

#include <windows.h>

#include <stdexcept>

std::string readMachineText(const std::string& key, const std::string& name) {
    // A value that yields no text becomes an empty string, so callers cannot tell a missing value
    // from an empty one.
    return RegistryKey::open(HKEY_LOCAL_MACHINE, key, KEY_QUERY_VALUE).readText(name).value_or(std::string());
}

bool machineValueExists(const std::string& key, const std::string& name) {
    return RegistryKey::open(HKEY_LOCAL_MACHINE, key, KEY_QUERY_VALUE).hasValue(name);
}

void writeMachineText(const std::string& key, const std::string& name, const std::string& text) {
    const LONG result = RegistryKey::create(HKEY_LOCAL_MACHINE, key, KEY_SET_VALUE).writeText(name, text);
    if (result != ERROR_SUCCESS)
        throw std::runtime_error("Failed to set data for '" + name + "' of HKEY_LOCAL_MACHINE\\" + key + ": " +
                                 systemErrorMessage(static_cast<DWORD>(result)));
}
