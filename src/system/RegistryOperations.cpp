#include "system/RegistryOperations.h"

#include "system/CommandLines.h"
#include "system/FileSystemState.h"
#include "system/PathText.h"
#include "system/RegistryPathText.h"

#include <array>
#include <string>
#include <vector>
#include <utility>

namespace {

const std::array<std::pair<RegistryRoot, HKEY>, 7> rootHandles{{
    {RegistryRoot::ClassesRoot, HKEY_CLASSES_ROOT},
    {RegistryRoot::CurrentUser, HKEY_CURRENT_USER},
    {RegistryRoot::LocalMachine, HKEY_LOCAL_MACHINE},
    {RegistryRoot::Users, HKEY_USERS},
    {RegistryRoot::PerformanceData, HKEY_PERFORMANCE_DATA},
    {RegistryRoot::CurrentConfig, HKEY_CURRENT_CONFIG},
    {RegistryRoot::DynData, HKEY_DYN_DATA},
}};

HKEY rootHandle(RegistryRoot root) {
    for (const auto& [candidate, handle] : rootHandles)
        if (candidate == root)
            return handle;
    return HKEY_CURRENT_USER;
}

class OpenKey {
public:
    OpenKey(HKEY root, const std::string& subkey, REGSAM access)
        : result_(RegOpenKeyExA(root, subkey.c_str(), 0, access, &key_)) {}
    ~OpenKey() {
        if (result_ == ERROR_SUCCESS)
            RegCloseKey(key_);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

    LONG result() const { return result_; }
    HKEY get() const { return key_; }

    std::vector<std::string> subkeyNames() const {
        std::vector<std::string> names;
        char name[256];
        for (DWORD index = 0;; ++index) {
            DWORD length = sizeof name;
            if (RegEnumKeyExA(key_, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                return names;
            names.emplace_back(name, length);
        }
    }

private:
    HKEY key_ = nullptr;
    LONG result_;
};

// Depth first: the NT family deletes only keys without subkeys.
bool deleteKeyTree(HKEY parent, const std::string& name) {
    {
        const OpenKey key(parent, name, KEY_ALL_ACCESS);
        if (key.result() == ERROR_SUCCESS)
            for (const std::string& child : key.subkeyNames())
                deleteKeyTree(key.get(), child);
    }
    return RegDeleteKeyA(parent, name.c_str()) == ERROR_SUCCESS;
}

} // namespace

HKEY RootKeyFromName(const std::string& name) {
    return rootHandle(registryRootFromName(name));
}

std::string RootKeyName(HKEY root) {
    for (const auto& [candidate, handle] : rootHandles)
        if (handle == root)
            return registryRootName(candidate);
    return {};
}

bool RegistryKeyExists(const std::string& keyPath) {
    const RegistryKeyLocation location = locateRegistryKey(keyPath);
    const OpenKey key(rootHandle(location.root), location.subkey, KEY_QUERY_VALUE);
    // A key whose security refuses the query still exists.
    return key.result() == ERROR_SUCCESS || key.result() == ERROR_ACCESS_DENIED;
}

bool RegistryValueExists(const std::string& keyPath, const std::string& valueName) {
    const RegistryKeyLocation location = locateRegistryKey(keyPath);
    const OpenKey key(rootHandle(location.root), location.subkey, KEY_QUERY_VALUE);
    return key.result() == ERROR_SUCCESS &&
           RegQueryValueExA(key.get(), valueName.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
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

bool DeleteRegistryTree(HKEY root, const std::string& parent, const std::string& name) {
    if (!namesSubkey(name))
        return false;
    const OpenKey parentKey(root, parent, KEY_ALL_ACCESS);
    return parentKey.result() == ERROR_SUCCESS && deleteKeyTree(parentKey.get(), name);
}

bool DeleteRegistryValue(HKEY root, const std::string& subkey, const std::string& valueName) {
    if (!namesSubkey(subkey))
        return false;
    const OpenKey key(root, subkey, KEY_SET_VALUE);
    return key.result() == ERROR_SUCCESS && RegDeleteValueA(key.get(), valueName.c_str()) == ERROR_SUCCESS;
}

bool WriteRegistryDword(HKEY root, const std::string& subkey, const std::string& valueName,
                        DWORD value) {
    const OpenKey key(root, subkey, KEY_SET_VALUE);
    if (key.result() != ERROR_SUCCESS)
        return false;
    return RegSetValueExA(key.get(), valueName.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                          sizeof value) == ERROR_SUCCESS;
}
