#pragma once
// The registry reads of the scan. Keys are only ever opened for reading, never
// created; a key that cannot be opened counts as absent.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "components/RegistryKey.h"
#include "scanner/RegistryPath.h"

// The root handle of a registry path's root name (see RegistryRootOfPath).
HKEY RootKeyOfPath(const std::string& path);

// Each read acts in the half of the registry given; the native one unless told.
bool RegistryKeyOpens(HKEY root, const std::string& subkey, RegistryView view = RegistryView::Native);

struct RegistryValueRead {
    bool exists = false;
    // The data of a string value (REG_SZ or REG_EXPAND_SZ, unexpanded); nothing for
    // any other type or when it cannot be read.
    std::optional<std::string> text;
};
RegistryValueRead ReadRegistryValue(HKEY root, const std::string& subkey, const std::string& valueName,
                                    RegistryView view = RegistryView::Native);

// The names of a key's direct subkeys in registry order; nothing when the key does not
// exist, an empty list when it exists but cannot be read. An empty subkey stands for
// the root itself. Read in the half of the registry given.
std::optional<std::vector<std::string>> RegistrySubkeyNames(HKEY root, const std::string& subkey,
                                                            RegistryView view = RegistryView::Native);
