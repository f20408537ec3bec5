#pragma once
// The five ignore lists the scan consults before it reports a finding. Each holds
// its keys upper-cased (a..z), sorted and without duplicates, so that an exact
// search with an upper-cased key matches the object without regard to case.
#include <array>
#include <string>
#include <string_view>
#include <vector>

// One kind per section of "Ignore.ini", in the order the sections are read.
enum class IgnoreKind { File, Folder, Process, RegistryKey, RegistryValue };
inline constexpr std::array<IgnoreKind, 5> ignoreKinds = {IgnoreKind::File, IgnoreKind::Folder, IgnoreKind::Process,
                                                          IgnoreKind::RegistryKey, IgnoreKind::RegistryValue};

// "Files", "Folders", "Processes", "Registry", "RegistryValues".
std::string_view ignoreSectionOf(IgnoreKind kind);
// The "Type" column: "File", "Folder", "Process", "Registry key", "Registry value".
std::string_view ignoreTypeTextOf(IgnoreKind kind);
// The kind a "Type" text names (exact comparison); any unknown text is a process.
IgnoreKind ignoreKindOfTypeText(std::string_view typeText);

class IgnoreKeyList {
public:
    bool contains(const std::string& upperKey) const;
    // Adds the key upper-cased; false when it was already there.
    bool insert(std::string_view key);
    // Removes the key (upper-cased first); false when it was not there.
    bool erase(std::string_view key);
    void clear() { keys_.clear(); }
    // Replaces the list by these keys upper-cased, each once: one sort for a whole
    // file instead of one insertion each.
    void assign(const std::vector<std::string>& keys);
    std::size_t size() const { return keys_.size(); }
    const std::vector<std::string>& keys() const { return keys_; }

private:
    std::vector<std::string> keys_;
};

// True when the key, which the caller has upper-cased, is on the list.
bool IsIgnored(const IgnoreKeyList& list, const std::string& upperKey);

// Named after their sections.
struct IgnoreLists {
    IgnoreKeyList Files;
    IgnoreKeyList Folders;
    IgnoreKeyList Processes;
    IgnoreKeyList Registry;
    IgnoreKeyList RegistryValues;

    IgnoreKeyList& of(IgnoreKind kind);
    const IgnoreKeyList& of(IgnoreKind kind) const;
    std::size_t total() const;
};
