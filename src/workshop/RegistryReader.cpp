#include "workshop/RegistryReader.h"

#include <stdexcept>

namespace {

// Longer than any key or value name the registry allows.
constexpr std::size_t longestName = 16384;

[[noreturn]] void invalidType(const std::string& name) {
    throw std::runtime_error("Invalid data type for '" + name + "'");
}

} // namespace

template <class EnumerateEntry>
std::vector<std::string> RegistryReader::enumerateNames(EnumerateEntry enumerateEntry) const {
    std::vector<std::string> names;
    if (!key_)
        return names;
    std::string name(longestName, '\0');
    for (DWORD index = 0;; ++index) {
        DWORD length = static_cast<DWORD>(name.size());
        if (enumerateEntry(index, name.data(), &length) != ERROR_SUCCESS)
            break;
        names.emplace_back(name.data(), length);
    }
    return names;
}

RegistryReader::RegistryReader(HKEY root, const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS)
        key_ = key;
}

RegistryReader::~RegistryReader() {
    if (key_)
        RegCloseKey(key_);
}

RegistryReader::RegistryReader(RegistryReader&& other) noexcept : key_(other.key_) {
    other.key_ = nullptr;
}

bool RegistryReader::hasValue(const std::string& name) const {
    return key_ && RegQueryValueExA(key_, name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

std::optional<std::string> RegistryReader::text(const std::string& name) const {
    if (!key_)
        return std::nullopt;
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key_, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        invalidType(name);
    std::string data(size, '\0');
    for (;;) {
        DWORD read = static_cast<DWORD>(data.size());
        const LONG result = RegQueryValueExA(key_, name.c_str(), nullptr, &type,
                                             reinterpret_cast<BYTE*>(data.data()), &read);
        if (result == ERROR_MORE_DATA) {
            data.resize(read);
            continue;
        }
        if (result != ERROR_SUCCESS)
            return std::nullopt;
        if (type != REG_SZ && type != REG_EXPAND_SZ)
            invalidType(name);
        data.resize(read);
        break;
    }
    // The stored text ends at its first terminator.
    const auto end = data.find('\0');
    if (end != std::string::npos)
        data.resize(end);
    return data;
}

std::optional<std::int32_t> RegistryReader::integer(const std::string& name) const {
    if (!key_)
        return std::nullopt;
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LONG result = RegQueryValueExA(key_, name.c_str(), nullptr, &type,
                                         reinterpret_cast<BYTE*>(&value), &size);
    if (result == ERROR_FILE_NOT_FOUND)
        return std::nullopt;
    if ((result != ERROR_SUCCESS && result != ERROR_MORE_DATA) || type != REG_DWORD || size != sizeof(value))
        invalidType(name);
    return static_cast<std::int32_t>(value);
}

std::vector<std::string> RegistryReader::subkeyNames() const {
    return enumerateNames([this](DWORD index, char* name, DWORD* length) {
        return RegEnumKeyExA(key_, index, name, length, nullptr, nullptr, nullptr, nullptr);
    });
}

std::vector<std::string> RegistryReader::valueNames() const {
    return enumerateNames([this](DWORD index, char* name, DWORD* length) {
        return RegEnumValueA(key_, index, name, length, nullptr, nullptr, nullptr, nullptr);
    });
}
