#include "system/RegistryOperations.h"

#include "components/RegistryKey.h"
#include "system/CommandLines.h"
#include "system/FileSystemState.h"
#include "system/PathText.h"
#include "system/RegistryPathText.h"

#include <string>

HKEY RootKeyFromName(const std::string& name) {
    return registryRootHandle(registryRootFromName(name));
}

std::string RootKeyName(HKEY root) {
    const auto named = registryRootOfHandle(root);
    return named ? std::string(registryRootName(*named)) : std::string();
}

bool RegistryKeyExists(const std::string& keyPath) {
    const RegistryKeyLocation location = locateRegistryKey(keyPath);
    return RegistryKey::open(registryRootHandle(location.root), location.subkey, KEY_QUERY_VALUE).exists();
}

bool RegistryValueExists(const std::string& keyPath, const std::string& valueName) {
    const RegistryKeyLocation location = locateRegistryKey(keyPath);
    return RegistryKey::open(registryRootHandle(location.root), location.subkey, KEY_QUERY_VALUE).hasValue(valueName);
}

void ExportRegistryKey(const std::string& keyPath, const std::string& regFile) {
    const auto commandLine = exportRegistryCommandLine(regFile, keyPath);
    if (!commandLine || !RegistryKeyExists(keyPath))
        return;
    const std::string folder = FolderPart(regFile);
    if (!folder.empty())
        sysops::createFolderWithParents(folder);
    sysops::runIfBuilt(commandLine);
}

bool DeleteRegistryValue(HKEY root, const std::string& subkey, const std::string& valueName) {
    if (!namesSubkey(subkey))
        return false;
    return RegistryKey::open(root, subkey, KEY_SET_VALUE).deleteValue(valueName);
}

bool WriteRegistryDword(HKEY root, const std::string& subkey, const std::string& valueName,
                        DWORD value) {
    return RegistryKey::open(root, subkey, KEY_SET_VALUE).writeDword(valueName, value) == ERROR_SUCCESS;
}
