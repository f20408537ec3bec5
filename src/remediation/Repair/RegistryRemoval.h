#pragma once
// Removing the registry objects of a repair: each call handles one recorded value or
// key and returns the line the repair log gets for it.
#include <string>

struct RegistryRemoval {
    std::string logLine;
    bool removed = false;  // a value reset or deleted, a key deleted: counts as removed
};

// entry: key path + "\" + value name with "%$%" for each backslash of the name, and the
// mark after it for a value of the 64-bit half (RegistryView.h). With reset, an
// existing value becomes an empty string instead of being deleted.
RegistryRemoval removeRegistryValue(const std::string& entry, bool reset);

// The key with all its subkeys; a key path that ends with the mark names a key of the
// 64-bit half.
RegistryRemoval deleteRegistryKey(const std::string& markedKeyPath);

// A registry object whose key path (root name first) names a whole root and no key
// below it is left alone at every step of a repair: its export would take the root,
// its deletion everything below it. The log line for it, given its subject
// ("Registry key "..."" or "Registry value "..." in "..."").
bool isRootOnly(const std::string& keyPath);
std::string leftAloneLine(const std::string& subject);
