#pragma once
// How the repair reads the registry objects it was given back into the pieces it
// opens: a value to remove, recorded as key path + "\" + value name with every
// backslash of the name written as "%$%" (registryValuePath of the finding texts),
// and a key to delete.
#include <string>
#include <string_view>

struct RegistryValueTarget {
    std::string rootName;
    std::string subkey;     // the key below the root, no trailing backslash
    std::string shownKey;   // root name + "\" + subkey + "\", as the log shows it
    std::string valueName;  // backslashes restored
};

struct RegistryKeyTarget {
    std::string keyPath;    // without a trailing backslash, as the log shows it
    std::string rootName;
    std::string parent;     // below the root; empty for a key directly under it
    std::string name;
    std::string subkey;     // parent + "\" + name, the key's path below the root
};

RegistryValueTarget splitRegistryValueEntry(std::string_view entry);
RegistryKeyTarget splitRegistryKeyPath(std::string_view keyPath);
