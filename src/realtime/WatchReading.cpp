#include "realtime/WatchReading.h"

#include "components/RegistryKey.h"
#include "components/WholeFile.h"
#include "settings/FileReplace.h"

#include <windows.h>

#include <algorithm>

namespace {

constexpr REGSAM readAccess = KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS;

StoredValue storedValue(const RegistryValueData& data) { return {data.type, data.bytes}; }
RegistryValueData registryValue(const StoredValue& value) { return {value.type, value.bytes}; }

HKEY rootOf(const Watch& watch) { return registryRootHandle(watch.root); }

// A key that is not there has nothing in it; one that is there but refuses to be read
// gives no reading.
std::optional<RegistryKey> openForReading(const Watch& watch) {
    RegistryKey key = RegistryKey::open(rootOf(watch), watch.path, readAccess, watch.view);
    if (!key.isOpen() && key.exists())
        return std::nullopt;
    return key;
}

std::vector<NamedValue> keyValues(const RegistryKey& key) {
    std::vector<NamedValue> values;
    for (const std::string& name : key.valueNames())
        if (const auto data = key.readValue(name))
            values.push_back({name, storedValue(*data)});
    return values;
}

std::optional<Snapshot> readValues(const Watch& watch) {
    const auto key = openForReading(watch);
    if (!key)
        return std::nullopt;
    Snapshot snapshot;
    for (NamedValue& value : keyValues(*key))
        if (watchesItem(watch, value.name))
            snapshot.emplace(std::move(value.name), std::move(value.value));
    return snapshot;
}

std::optional<Snapshot> readSubkeys(const Watch& watch) {
    const auto key = openForReading(watch);
    if (!key)
        return std::nullopt;
    Snapshot snapshot;
    for (const std::string& name : key->subkeyNames()) {
        const RegistryKey subkey = RegistryKey::open(key->get(), name, readAccess, watch.view);
        snapshot.emplace(name, StoredValue{subkeyItemType, encodeKeyValues(keyValues(subkey))});
    }
    return snapshot;
}

std::optional<Snapshot> readFile(const Watch& watch) {
    FileContent content = readFileContent(watch.path);
    switch (content.state) {
    case FileContent::State::Missing:
        return Snapshot{};
    case FileContent::State::Unreadable:
        return std::nullopt;
    case FileContent::State::Read:
        break;
    }
    return Snapshot{{"", StoredValue{fileItemType, std::move(content.bytes)}}};
}

bool restoreValue(const Watch& watch, const std::string& item, const std::optional<StoredValue>& state) {
    if (!state) {
        const RegistryKey key =
            RegistryKey::open(rootOf(watch), watch.path, KEY_SET_VALUE | KEY_QUERY_VALUE, watch.view);
        return !key.exists() || key.deleteValue(item) || (key.isOpen() && !key.hasValue(item));
    }
    const RegistryKey key = RegistryKey::create(rootOf(watch), watch.path, KEY_SET_VALUE, watch.view);
    return key.writeValue(item, registryValue(*state)) == ERROR_SUCCESS;
}

bool restoreSubkey(const Watch& watch, const std::string& item, const std::optional<StoredValue>& state) {
    if (!state) {
        const RegistryKey added =
            RegistryKey::open(rootOf(watch), watch.path + "\\" + item, KEY_QUERY_VALUE, watch.view);
        return !added.exists() || DeleteRegistryTree(rootOf(watch), watch.path, item, watch.view);
    }
    const RegistryKey key =
        RegistryKey::create(rootOf(watch), watch.path + "\\" + item, KEY_SET_VALUE | KEY_QUERY_VALUE, watch.view);
    if (!key.isOpen())
        return false;
    const std::vector<NamedValue> wanted = decodeKeyValues(state->bytes);
    bool restored = true;
    for (const std::string& name : key.valueNames()) {
        const bool kept = std::any_of(wanted.begin(), wanted.end(), [&](const NamedValue& v) { return v.name == name; });
        if (!kept)
            restored = key.deleteValue(name) && restored;
    }
    for (const NamedValue& value : wanted)
        restored = key.writeValue(value.name, registryValue(value.value)) == ERROR_SUCCESS && restored;
    return restored;
}

bool restoreFile(const Watch& watch, const std::optional<StoredValue>& state) {
    if (state)
        return writeFileReplacing(watch.path, state->bytes);
    return DeleteFileA(watch.path.c_str()) || GetFileAttributesA(watch.path.c_str()) == INVALID_FILE_ATTRIBUTES;
}

} // namespace

std::optional<Snapshot> readWatch(const Watch& watch) {
    switch (watch.kind) {
    case WatchKind::Values:
        return readValues(watch);
    case WatchKind::Subkeys:
        return readSubkeys(watch);
    case WatchKind::File:
        break;
    }
    return readFile(watch);
}

bool restoreItem(const Watch& watch, const std::string& item, const std::optional<StoredValue>& state) {
    switch (watch.kind) {
    case WatchKind::Values:
        return restoreValue(watch, item, state);
    case WatchKind::Subkeys:
        return restoreSubkey(watch, item, state);
    case WatchKind::File:
        break;
    }
    return restoreFile(watch, state);
}
