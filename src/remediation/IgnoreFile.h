#pragma once
// "Ignore.ini" in the program folder: one section per kind of ignored object, one
// line per entry whose key is the object as it was added (its letter case kept) and
// whose value is the threat the finding stood under, as the results showed it.
#include "remediation/IgnoreLists.h"
#include "settings/IniFile.h"

#include <string>
#include <vector>

struct IgnoreEntry {
    IgnoreKind kind;
    std::string key;
    std::string description;
    bool operator==(const IgnoreEntry&) const = default;
};

// Refills the lists from the file and returns its entries section by section, in
// file order; an entry without a value is described as "Not available".
std::vector<IgnoreEntry> readIgnoreFile(const IniFile& file, IgnoreLists& lists);

// Adds the entry to its list and its section unless the list holds the key already
// (letter case aside); returns whether it was added.
bool addIgnoreEntry(IniFile& file, IgnoreLists& lists, const IgnoreEntry& entry);

// Takes the key out of its list and its section.
void removeIgnoreEntry(IniFile& file, IgnoreLists& lists, IgnoreKind kind, const std::string& key);
