/*
 * Holds the ignore lists as sorted vectors of upper-cased keys, which makes a lookup a binary
 * search. Inserting, erasing and assigning upper-case the keys themselves and keep the order,
 * while contains expects a key the caller has already upper-cased. The kind ties everything
 * together: it selects the list, the INI section and the text shown for the type.
 */
#include "remediation/IgnoreLists.h"

#include "components/AsciiCase.h"

#include <algorithm>

std::string_view ignoreSectionOf(IgnoreKind kind) {
    switch (kind) {
    case IgnoreKind::File: return "Files";
    case IgnoreKind::Folder: return "Folders";
    case IgnoreKind::Process: return "Processes";
    case IgnoreKind::RegistryKey: return "Registry";
    case IgnoreKind::RegistryValue: return "RegistryValues";
    }
    return {};
}

std::string_view ignoreTypeTextOf(IgnoreKind kind) {
    switch (kind) {
    case IgnoreKind::File: return "File";
    case IgnoreKind::Folder: return "Folder";
    case IgnoreKind::Process: return "Process";
    case IgnoreKind::RegistryKey: return "Registry key";
    case IgnoreKind::RegistryValue: return "Registry value";
    }
    return {};
}

IgnoreKind ignoreKindOfTypeText(std::string_view typeText) {
    // Searches the texts of ignoreTypeTextOf instead of repeating them, so the two directions
    // cannot drift apart.
    for (const IgnoreKind kind : ignoreKinds)
        if (ignoreTypeTextOf(kind) == typeText)
            return kind;
    return IgnoreKind::Process;
}

bool IgnoreKeyList::contains(const std::string& upperKey) const {
    return std::binary_search(keys_.begin(), keys_.end(), upperKey);
}

bool IgnoreKeyList::insert(std::string_view key) {
    std::string upper = upperAscii(key);
    // The first position whose key is not less than the new one is both where a duplicate would
    // stand and where insertion keeps the order. With A and C held, B goes in at index 1.
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), upper);
    if (at != keys_.end() && *at == upper)
        return false;
    keys_.insert(at, std::move(upper));
    return true;
}

void IgnoreKeyList::assign(const std::vector<std::string>& keys) {
    keys_.clear();
    keys_.reserve(keys.size());
    for (const std::string& key : keys)
        keys_.push_back(upperAscii(key));
    // std::unique drops only neighbouring equals, so the sort has to come first: a.exe and A.EXE
    // both become A.EXE and one stays.
    std::sort(keys_.begin(), keys_.end());
    keys_.erase(std::unique(keys_.begin(), keys_.end()), keys_.end());
}

bool IgnoreKeyList::erase(std::string_view key) {
    const std::string upper = upperAscii(key);
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), upper);
    if (at == keys_.end() || *at != upper)
        return false;
    keys_.erase(at);
    return true;
}

bool IsIgnored(const IgnoreKeyList& list, const std::string& upperKey) { return list.contains(upperKey); }

IgnoreKeyList& IgnoreLists::of(IgnoreKind kind) {
    switch (kind) {
    case IgnoreKind::File: return Files;
    case IgnoreKind::Folder: return Folders;
    case IgnoreKind::Process: return Processes;
    case IgnoreKind::RegistryKey: return Registry;
    case IgnoreKind::RegistryValue: return RegistryValues;
    }
    return Processes;
}

// Casting const away is sound here because of() only selects a member and changes nothing; the
// result goes back as const.
const IgnoreKeyList& IgnoreLists::of(IgnoreKind kind) const { return const_cast<IgnoreLists*>(this)->of(kind); }

std::size_t IgnoreLists::total() const {
    std::size_t total = 0;
    for (const IgnoreKind kind : ignoreKinds)
        total += of(kind).size();
    return total;
}
