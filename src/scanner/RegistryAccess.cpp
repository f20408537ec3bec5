#include "scanner/RegistryAccess.h"

#include "components/RegistryKey.h"

HKEY RootKeyOfPath(const std::string& path) { return registryRootHandle(RegistryRootOfPath(path)); }

bool RegistryKeyOpens(HKEY root, const std::string& subkey, RegistryView view) {
    return RegistryKey::open(root, subkey, KEY_READ, view).isOpen();
}

RegistryValueRead ReadRegistryValue(HKEY root, const std::string& subkey, const std::string& valueName,
                                    RegistryView view) {
    const RegistryKey key = RegistryKey::open(root, subkey, KEY_QUERY_VALUE, view);
    return {.exists = key.valueType(valueName).has_value(), .text = key.readText(valueName)};
}

std::optional<std::vector<std::string>> RegistrySubkeyNames(HKEY root, const std::string& subkey,
                                                            RegistryView view) {
    const RegistryKey key = RegistryKey::open(root, subkey, KEY_ENUMERATE_SUB_KEYS, view);
    if (key.status() == ERROR_FILE_NOT_FOUND && !subkey.empty())
        return std::nullopt;
    return key.subkeyNames();
}
