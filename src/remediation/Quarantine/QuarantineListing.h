#pragma once
// The text the Quarantine page shows for one backup set: for a set of the Advanced
// Workshop's repair its repaired lines, the INI entries and registry values as they
// were, and its stopped services first; the totals of files, folders and registry
// items, the former paths, and the registry backups.
#include "remediation/Quarantine/BackupFile.h"

#include <functional>
#include <string>
#include <vector>

using CountFormatter = std::function<std::string(std::size_t)>;

// registryTexts holds the lines of each registry backup of the set, in order; a first
// line that names the registry editor's format ("REGEDIT4") is left out. The key lines
// of a backup of the 64-bit half, and a value of that half that was not there, end with
// the mark " (64-bit)".
std::vector<std::string> quarantineListing(const BackupSet& set,
                                           const std::vector<std::vector<std::string>>& registryTexts,
                                           const CountFormatter& formatCount);
