#pragma once
// Where the quarantine keeps its sets below the program folder: the folder
// "Quarantine" with one set folder and one backup file per set, named by the set's
// stamp, and the set index "Quarantine.ini" beside it.
#include <string>

inline std::string backupFileName(const std::string& stamp) { return "Backup-" + stamp + ".dat"; }

// The stamp a backup file name carries: the name without "Backup-" and ".dat".
inline std::string stampOfBackupFileName(const std::string& name) {
    return name.size() < 11 ? std::string() : name.substr(7, name.size() - 11);
}

struct QuarantineLayout {
    std::string programFolder;  // with its trailing backslash

    std::string folder() const { return programFolder + "Quarantine"; }
    std::string setFolder(const std::string& stamp) const { return folder() + "\\" + stamp; }
    std::string backupFile(const std::string& stamp) const { return folder() + "\\" + backupFileName(stamp); }
    std::string indexFile() const { return programFolder + "Quarantine.ini"; }
};
