#pragma once
// Registry paths as one string: a root name, a backslash and the subkey, as in
// HKEY_LOCAL_MACHINE\Software\Vendor\Key. Root names compare upper-cased (a to z).
#include <string>
#include <string_view>

#include "components/RegistryRoot.h"

// The root a name stands for; any name that is not one of the six long root names
// (HKEY_PERFORMANCE_DATA and abbreviations such as HKLM included) gives PerformanceData.
RegistryRoot registryRootFromName(std::string_view name);

// A registry path taken apart for opening its key: an unrecognised root name keeps the
// current user's root, and the subkey is the rest after the root name without its
// leading backslash.
struct RegistryKeyLocation {
    RegistryRoot root;
    std::string subkey;
};
RegistryKeyLocation locateRegistryKey(std::string_view path);

// The path with the short root form of the registry access tool ("MACHINE\Software\X");
// a root without a short form is left as written.
std::string ShortRootPath(std::string_view path);

// Whether a key path relative to a root names a key: it holds something besides
// backslashes. An empty one stands for the root itself.
bool namesSubkey(std::string_view subkey);

// Whether a registry path (root name first) names a key below its root, not the root
// alone: "HKEY_LOCAL_MACHINE", "HKEY_LOCAL_MACHINE\" and "HKEY_LOCAL_MACHINE\\"
// name the root. Deleting or exporting such a path would take the whole root.
bool namesKeyBelowRoot(std::string_view keyPath);
