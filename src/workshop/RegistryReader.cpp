#include "workshop/RegistryReader.h"

#include <stdexcept>

namespace {

[[noreturn]] void invalidType(const std::string& name) {
    throw std::runtime_error("Invalid data type for '" + name + "'");
}

} // namespace

RegistryReader::RegistryReader(HKEY root, const std::string& path, RegistryView view)
    : key_(RegistryKey::open(root, path, KEY_READ, view)) {}

bool RegistryReader::hasValue(const std::string& name) const { return key_.hasValue(name); }

std::optional<std::string> RegistryReader::text(const std::string& name) const {
    const std::optional<DWORD> type = key_.valueType(name);
    if (!type)
        return std::nullopt;
    if (*type != REG_SZ && *type != REG_EXPAND_SZ)
        invalidType(name);
    return key_.readText(name);
}

std::optional<std::int32_t> RegistryReader::integer(const std::string& name) const {
    const std::optional<DWORD> type = key_.valueType(name);
    if (!type)
        return std::nullopt;
    const std::optional<DWORD> value = key_.readDword(name);
    if (!value)
        invalidType(name);
    return static_cast<std::int32_t>(*value);
}
