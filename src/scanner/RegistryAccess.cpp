#include "scanner/RegistryAccess.h"

#include <algorithm>

namespace {

// Closes the key on every path.
class OpenKey {
public:
    OpenKey(HKEY root, const std::string& subkey, REGSAM access)
        : status_(RegOpenKeyExA(root, subkey.empty() ? nullptr : subkey.c_str(), 0, access, &key_)) {}
    ~OpenKey() {
        if (status_ == ERROR_SUCCESS)
            RegCloseKey(key_);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

    LONG status() const { return status_; }
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
    LONG status_;
};

} // namespace

HKEY RootKeyHandle(RegistryRoot root) {
    switch (root) {
    case RegistryRoot::ClassesRoot: return HKEY_CLASSES_ROOT;
    case RegistryRoot::LocalMachine: return HKEY_LOCAL_MACHINE;
    case RegistryRoot::Users: return HKEY_USERS;
    case RegistryRoot::CurrentConfig: return HKEY_CURRENT_CONFIG;
    case RegistryRoot::DynData: return HKEY_DYN_DATA;
    case RegistryRoot::CurrentUser: break;
    }
    return HKEY_CURRENT_USER;
}

HKEY RootKeyOfPath(const std::string& path) { return RootKeyHandle(RegistryRootOfPath(path)); }

bool RegistryKeyOpens(HKEY root, const std::string& subkey) {
    return OpenKey(root, subkey, KEY_READ).status() == ERROR_SUCCESS;
}

RegistryValueRead ReadRegistryValue(HKEY root, const std::string& subkey, const std::string& valueName) {
    RegistryValueRead read;
    OpenKey key(root, subkey, KEY_QUERY_VALUE);
    if (key.status() != ERROR_SUCCESS)
        return read;
    DWORD type = 0;
    DWORD size = 0;
    const LONG probe = RegQueryValueExA(key.get(), valueName.c_str(), nullptr, &type, nullptr, &size);
    read.exists = probe == ERROR_SUCCESS || probe == ERROR_MORE_DATA;
    if (!read.exists || (type != REG_SZ && type != REG_EXPAND_SZ))
        return read;
    std::string data(size, '\0');
    if (size != 0 && RegQueryValueExA(key.get(), valueName.c_str(), nullptr, &type,
                                      reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS)
        return read;
    // The text ends at its first zero, whether or not the writer stored one.
    data.resize(std::min<std::size_t>(size, data.find('\0')));
    read.text = std::move(data);
    return read;
}

std::optional<std::vector<std::string>> RegistrySubkeyNames(HKEY root, const std::string& subkey) {
    OpenKey key(root, subkey, KEY_ENUMERATE_SUB_KEYS);
    if (key.status() == ERROR_FILE_NOT_FOUND && !subkey.empty())
        return std::nullopt;
    std::vector<std::string> names;
    if (key.status() != ERROR_SUCCESS)
        return names;
    char name[256];
    for (DWORD index = 0;; ++index) {
        DWORD length = sizeof name;
        const LONG status = RegEnumKeyExA(key.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_MORE_DATA)
            continue;  // a name longer than a key name may be; no key can be opened by it
        if (status != ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    return names;
}
