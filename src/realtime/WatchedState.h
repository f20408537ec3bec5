#pragma once
// What the guard compares: each watched place read as items (the values of a key, the
// subkeys of a key, or the one file) with their exact stored state.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A registry value's type and bytes; a subkey (its values encoded, see encodeKeyValues)
// or a whole file carry a type of their own.
struct StoredValue {
    std::uint32_t type = 0;
    std::string bytes;
    bool operator==(const StoredValue&) const = default;
};

inline constexpr std::uint32_t subkeyItemType = 0xFFFF0001;
inline constexpr std::uint32_t fileItemType = 0xFFFF0002;

// Items by name: value names, subkey names, or "" for a file.
using Snapshot = std::map<std::string, StoredValue>;

struct Change {
    std::string item;
    std::optional<StoredValue> before;  // nothing: the item was added
    std::optional<StoredValue> after;   // nothing: the item was removed
};

// Every item that was added, removed or changed, in item order.
std::vector<Change> changesBetween(const Snapshot& before, const Snapshot& after);

// The state of one item in a snapshot; nothing when absent.
std::optional<StoredValue> itemState(const Snapshot& snapshot, const std::string& item);

// The values of a subkey as one byte string, and back. Decoding damaged bytes gives
// the values read up to the damage.
struct NamedValue {
    std::string name;
    StoredValue value;
    bool operator==(const NamedValue&) const = default;
};
std::string encodeKeyValues(const std::vector<NamedValue>& values);
std::vector<NamedValue> decodeKeyValues(std::string_view bytes);
