#pragma once
// Removing the registry objects of a repair: each call handles one recorded value or
// key and returns the line the repair log gets for it.
#include <string>

struct RegistryRemoval {
    std::string logLine;
    bool removed = false;  // a value reset or deleted, a key deleted: counts as removed
};

// entry: key path + "\" + value name with "%$%" for each backslash of the name. With
// reset, an existing value becomes an empty string instead of being deleted.
RegistryRemoval removeRegistryValue(const std::string& entry, bool reset);

// The key with all its subkeys.
RegistryRemoval deleteRegistryKey(const std::string& keyPath);
