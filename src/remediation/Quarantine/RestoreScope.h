#pragma once
// What a restore may change besides the files and folders of a set: the backup files
// and registry backups lie where anyone may write on the 95 family, so a restore
// writes only where a repair writes. The program that holds the Advanced Workshop
// tells the quarantine where the workshop's repair writes.
#include "components/AsciiCase.h"

#include <algorithm>
#include <string>
#include <vector>

struct RestoreScope {
    // The INI files (full paths) a workshop repair can change.
    std::vector<std::string> iniFiles;
    // The registry paths (root name first) below which a workshop repair changes keys
    // and values. A set of the scan's repair may name keys below any root a finding
    // can name.
    std::vector<std::string> workshopRegistryRoots;

    // Whether the INI file is one of iniFiles (compared without case).
    bool holdsIniFile(const std::string& file) const {
        return std::any_of(iniFiles.begin(), iniFiles.end(),
                           [&file](const std::string& listed) { return upperAscii(listed) == upperAscii(file); });
    }
};
