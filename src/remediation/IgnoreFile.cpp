/*
 * Keeps the in-memory lists and the INI file in step, with the lists deciding what counts as a
 * duplicate. Reading replaces every list, while adding and removing change the list first and the
 * section after it.
 */
#include "remediation/IgnoreFile.h"

std::vector<IgnoreEntry> readIgnoreFile(const IniFile& file, IgnoreLists& lists) {
    std::vector<IgnoreEntry> entries;
    for (const IgnoreKind kind : ignoreKinds) {
        const std::string_view section = ignoreSectionOf(kind);
        const std::vector<std::string> keys = file.keys(section);
        for (const std::string& key : keys)
            entries.push_back({kind, key, file.readString(section, key, "Not available")});
        // Runs for a section without keys too, so that keys from an earlier read are dropped.
        lists.of(kind).assign(keys);
    }
    return entries;
}

bool addIgnoreEntry(IniFile& file, IgnoreLists& lists, const IgnoreEntry& entry) {
    if (!lists.of(entry.kind).insert(entry.key))
        return false;
    file.writeString(ignoreSectionOf(entry.kind), entry.key, entry.description);
    return true;
}

void removeIgnoreEntry(IniFile& file, IgnoreLists& lists, IgnoreKind kind, const std::string& key) {
    lists.of(kind).erase(key);
    file.deleteKey(ignoreSectionOf(kind), key);
}
