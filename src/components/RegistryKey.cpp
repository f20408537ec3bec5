#include "components/RegistryKey.h"

#include <array>
#include <utility>

#include "components/SharedRegistryKey.h"
#include "components/Wow64.h"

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

// Longer than any key or value name the registry allows.
constexpr std::size_t longestName = 16384;

template <class EnumerateEntry>
std::vector<std::string> enumerateNames(HKEY key, EnumerateEntry enumerateEntry) {
    std::vector<std::string> names;
    if (!key)
        return names;
    std::string name(longestName, '\0');
    for (DWORD index = 0;; ++index) {
        DWORD length = static_cast<DWORD>(name.size());
        if (enumerateEntry(key, index, name.data(), &length) != ERROR_SUCCESS)
            break;
        names.emplace_back(name.data(), length);
    }
    return names;
}

using DeleteKeyExFunction = LONG(WINAPI*)(HKEY, LPCSTR, REGSAM, DWORD);

// RegDeleteKey deletes in the native half only; RegDeleteKeyEx (XP 64-bit and later,
// found at run time) deletes in the half asked for.
LONG deleteKey(HKEY parent, const std::string& name, RegistryView view) {
    const REGSAM viewAccess = registryViewAccess(view);
    if (viewAccess == 0)
        return RegDeleteKeyA(parent, name.c_str());
    static const auto deleteKeyEx = reinterpret_cast<DeleteKeyExFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("advapi32.dll"), "RegDeleteKeyExA")));
    return deleteKeyEx ? deleteKeyEx(parent, name.c_str(), viewAccess, 0) : ERROR_CALL_NOT_IMPLEMENTED;
}

bool deleteKeyTree(HKEY parent, const std::string& name, RegistryView view) {
    {
        const RegistryKey key = RegistryKey::open(parent, name, KEY_ALL_ACCESS, view);
        for (const std::string& child : key.subkeyNames())
            deleteKeyTree(key.get(), child, view);
    }
    return deleteKey(parent, name, view) == ERROR_SUCCESS;
}

} // namespace

HKEY registryRootHandle(RegistryRoot root) {
    for (const auto& [candidate, handle] : rootHandles)
        if (candidate == root)
            return handle;
    return HKEY_CURRENT_USER;
}

std::optional<RegistryRoot> registryRootOfHandle(HKEY handle) {
    for (const auto& [root, candidate] : rootHandles)
        if (candidate == handle)
            return root;
    return std::nullopt;
}

REGSAM registryViewAccess(RegistryView view) {
    if (view == RegistryView::Native || !runsUnderWow64())
        return 0;
    return view == RegistryView::Bits64 ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;
}

std::vector<RegistryView> registryViewsOf(RegistryRoot root, const std::string& subkey) {
    if (runsUnderWow64() && isRedirectedKey(root, subkey) && !isSharedRegistryKey(registryRootHandle(root), subkey))
        return {RegistryView::Native, RegistryView::Bits64};
    return {RegistryView::Native};
}

RegistryKey RegistryKey::open(HKEY root, const std::string& subkey, REGSAM access, RegistryView view) {
    HKEY key = nullptr;
    const LONG status = RegOpenKeyExA(root, subkey.c_str(), 0, access | registryViewAccess(view), &key);
    return RegistryKey(status == ERROR_SUCCESS ? key : nullptr, status);
}

RegistryKey RegistryKey::create(HKEY root, const std::string& subkey, REGSAM access, RegistryView view) {
    HKEY key = nullptr;
    const LONG status = RegCreateKeyExA(root, subkey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                        access | registryViewAccess(view), nullptr, &key, nullptr);
    return RegistryKey(status == ERROR_SUCCESS ? key : nullptr, status);
}

RegistryKey::RegistryKey(RegistryKey&& other) noexcept
    : key_(std::exchange(other.key_, nullptr)), status_(other.status_) {}

RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept {
    if (this != &other) {
        if (key_)
            RegCloseKey(key_);
        key_ = std::exchange(other.key_, nullptr);
        status_ = other.status_;
    }
    return *this;
}

RegistryKey::~RegistryKey() {
    if (key_)
        RegCloseKey(key_);
}

bool RegistryKey::hasValue(const std::string& name) const {
    return key_ && RegQueryValueExA(key_, name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

std::optional<DWORD> RegistryKey::valueType(const std::string& name) const {
    DWORD type = 0;
    if (!key_ || RegQueryValueExA(key_, name.c_str(), nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS)
        return std::nullopt;
    return type;
}

std::optional<std::string> RegistryKey::readText(const std::string& name) const {
    if (!key_)
        return std::nullopt;
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key_, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::nullopt;
    std::string data(size, '\0');
    for (;;) {
        DWORD read = static_cast<DWORD>(data.size());
        const LONG result =
            RegQueryValueExA(key_, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &read);
        if (result == ERROR_MORE_DATA) {  // the value grew between the two reads
            data.resize(read);
            continue;
        }
        if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
            return std::nullopt;
        data.resize(read);
        break;
    }
    // The text ends at its first zero, whether or not the writer stored one.
    const auto end = data.find('\0');
    if (end != std::string::npos)
        data.resize(end);
    return data;
}

std::optional<DWORD> RegistryKey::readDword(const std::string& name) const {
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    if (!key_ ||
        RegQueryValueExA(key_, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value)
        return std::nullopt;
    return value;
}

std::optional<RegistryValueData> RegistryKey::readValue(const std::string& name) const {
    if (!key_)
        return std::nullopt;
    RegistryValueData value;
    DWORD size = 0;
    if (RegQueryValueExA(key_, name.c_str(), nullptr, &value.type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    for (;;) {
        value.bytes.resize(size);
        DWORD read = size;
        const LONG result = RegQueryValueExA(key_, name.c_str(), nullptr, &value.type,
                                             reinterpret_cast<BYTE*>(value.bytes.data()), &read);
        if (result == ERROR_MORE_DATA) {  // the value grew between the two reads
            size = read > size ? read : size * 2 + 1;
            continue;
        }
        if (result != ERROR_SUCCESS)
            return std::nullopt;
        value.bytes.resize(read);
        return value;
    }
}

LONG RegistryKey::writeValue(const std::string& name, const RegistryValueData& value) const {
    if (!key_)
        return status_;
    return RegSetValueExA(key_, name.c_str(), 0, value.type, reinterpret_cast<const BYTE*>(value.bytes.data()),
                          static_cast<DWORD>(value.bytes.size()));
}

LONG RegistryKey::writeText(const std::string& name, const std::string& text, DWORD type) const {
    if (!key_)
        return status_;
    return RegSetValueExA(key_, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1));
}

LONG RegistryKey::writeDword(const std::string& name, DWORD value) const {
    if (!key_)
        return status_;
    return RegSetValueExA(key_, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

bool RegistryKey::deleteValue(const std::string& name) const {
    return key_ && RegDeleteValueA(key_, name.c_str()) == ERROR_SUCCESS;
}

std::vector<std::string> RegistryKey::subkeyNames() const {
    return enumerateNames(key_, [](HKEY key, DWORD index, char* name, DWORD* length) {
        return RegEnumKeyExA(key, index, name, length, nullptr, nullptr, nullptr, nullptr);
    });
}

std::vector<std::string> RegistryKey::valueNames() const {
    return enumerateNames(key_, [](HKEY key, DWORD index, char* name, DWORD* length) {
        return RegEnumValueA(key, index, name, length, nullptr, nullptr, nullptr, nullptr);
    });
}

bool DeleteRegistryTree(HKEY root, const std::string& parent, const std::string& name, RegistryView view) {
    if (name.find_first_not_of('\\') == std::string::npos)
        return false;
    const RegistryKey parentKey = RegistryKey::open(root, parent, KEY_ALL_ACCESS, view);
    return parentKey.isOpen() && deleteKeyTree(parentKey.get(), name, view);
}
