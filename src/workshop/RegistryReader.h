#pragma once
// Read access to one registry key for the checks. A key that does not exist reads as
// having no values and no subkeys; a missing value reads as absent (std::nullopt). A
// value of the wrong type is an error: it throws std::runtime_error
// "Invalid data type for '<name>'", which ends the scan unless the check guards it.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "components/RegistryKey.h"

class RegistryReader {
public:
    // Opens root\path for reading in the half of the registry given; the empty path is
    // the root itself.
    RegistryReader(HKEY root, const std::string& path, RegistryView view = RegistryView::Native);

    bool isOpen() const { return key_.isOpen(); }

    bool hasValue(const std::string& name) const;
    // A text value (REG_SZ or REG_EXPAND_SZ, unexpanded); the empty name is the default value.
    std::optional<std::string> text(const std::string& name) const;
    // The text, or the empty text when the value is absent.
    std::string textOrEmpty(const std::string& name) const { return text(name).value_or(std::string()); }
    // A 32-bit integer value (REG_DWORD).
    std::optional<std::int32_t> integer(const std::string& name) const;

    // In the order the registry lists them.
    std::vector<std::string> subkeyNames() const { return key_.subkeyNames(); }
    std::vector<std::string> valueNames() const { return key_.valueNames(); }

private:
    RegistryKey key_;
};
