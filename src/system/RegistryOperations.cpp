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

bool RegistryKeyExists(const std::string& keyPath, RegistryView view) {
    const RegistryKeyLocation location = locateRegistryKey(keyPath);
    return RegistryKey::open(registryRootHandle(location.root), location.subkey, KEY_QUERY_VALUE, view).exists();
}

bool RegistryValueExists(const std::string& keyPath, const std::string& valueName, RegistryView view) {
    const RegistryKeyLocation location = locateRegistryKey(keyPath);
    return RegistryKey::open(registryRootHandle(location.root), location.subkey, KEY_QUERY_VALUE, view)
        .hasValue(valueName);
}

// The registry access tool of another half is a system tool too: started by its full
// path (SystemTools.h), never by a bare name.
void ExportRegistryKey(const std::string& keyPath, const std::string& regFile, RegistryView view) {
    // Under WOW64 only: on 32-bit Windows every half is the native one.
    if (registryViewAccess(view) == 0)
        view = RegistryView::Native;
    const auto commandLine = exportRegistryCommandLine(regFile, keyPath, view);
    if (!commandLine || !RegistryKeyExists(keyPath, view))
        return;
    const std::string folder = FolderPart(regFile);
    if (!folder.empty())
        sysops::createFolderWithParents(folder);
    sysops::runIfBuilt(commandLine);
}

bool DeleteRegistryValue(HKEY root, const std::string& subkey, const std::string& valueName, RegistryView view) {
    if (!namesSubkey(subkey))
        return false;
    return RegistryKey::open(root, subkey, KEY_SET_VALUE, view).deleteValue(valueName);
}

bool WriteRegistryDword(HKEY root, const std::string& subkey, const std::string& valueName,
                        DWORD value, RegistryView view) {
    return RegistryKey::open(root, subkey, KEY_SET_VALUE, view).writeDword(valueName, value) == ERROR_SUCCESS;
}
