#pragma once
// Registry contents as raw bytes, for tests that must see a value or a whole key come
// back exactly as it was.
#include <windows.h>

#include <map>
#include <ostream>
#include <optional>
#include <string>

namespace repairtests {

struct RawValue {
    DWORD type = REG_NONE;
    std::string data;
    bool operator==(const RawValue&) const = default;
};
// For readable test failures: the type and the bytes in hexadecimal.
void PrintTo(const RawValue& value, std::ostream* out);

// Writes a value of any type into HKEY_CURRENT_USER\subkey (created when missing).
void writeRawValue(const std::string& subkey, const std::string& name, const RawValue& value);
std::optional<RawValue> readRawValue(const std::string& subkey, const std::string& name);

// Every value of the key and of all its subkeys, by "relative key path|value name",
// and every key itself as "relative key path\" with no data. Empty when the key does
// not exist.
std::map<std::string, RawValue> snapshotKey(const std::string& subkey);
bool keyExists(const std::string& subkey);

} // namespace repairtests
