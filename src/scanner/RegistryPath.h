#pragma once
// Registry paths of the signature database: a long root name, a backslash, the key.
#include <string>
#include <string_view>

#include "components/RegistryRoot.h"

// The root named before the first backslash (case-insensitive, long names only);
// anything else, and a path without a backslash, gives the current user's root.
RegistryRoot RegistryRootOfPath(std::string_view path);

// The path without everything up to and including its first backslash; a path
// without a backslash comes back unchanged.
std::string SubKeyOfPath(std::string_view path);

// Where the value of a registry value signature lives: its path is the root name,
// the key and the value name, in which "%$%" stands for a backslash.
struct RegistryValuePlace {
    RegistryRoot root;
    std::string keyFolder;  // the key with a trailing backslash; empty for a value of the root
    std::string valueName;

    // The key without its trailing backslash.
    std::string subkey() const { return keyFolder.empty() ? keyFolder : keyFolder.substr(0, keyFolder.size() - 1); }
};

RegistryValuePlace SplitRegistryValuePath(std::string_view valuePath);

// The key as findings show it: root name, backslash, key without its trailing backslash.
std::string ShownKeyPath(const RegistryValuePlace& place);
