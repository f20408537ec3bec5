#pragma once
// Where the quarantine keeps its sets below the program folder: the folder
// "Quarantine" with one set folder and one backup file per set, named by the set's
// stamp, and the set index "Quarantine.ini" beside it.
#include "remediation/Quarantine/PlainName.h"

#include <optional>
#include <string>

inline std::string backupFileName(const std::string& stamp) { return "Backup-" + stamp + ".dat"; }

// The stamp a backup file name carries: the name without "Backup-" and ".dat".
inline std::string stampOfBackupFileName(const std::string& name) {
    return name.size() < 11 ? std::string() : name.substr(7, name.size() - 11);
}

// The stamp of a backup file name read from the set index, which anyone may have
// written: only "Backup-" + stamp + ".dat" where both the name and the stamp are plain
// names, so that neither the backup file nor the set folder can lie outside the
// quarantine folder. Nothing for any other name: the set is damaged.
inline std::optional<std::string> stampOfListedBackup(const std::string& name) {
    constexpr std::string_view prefix = "Backup-", suffix = ".dat";
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0 || !isPlainName(name))
        return std::nullopt;
    std::string stamp = stampOfBackupFileName(name);
    if (!isPlainName(stamp))
        return std::nullopt;
    return stamp;
}

struct QuarantineLayout {
    std::string programFolder;  // with its trailing backslash

    std::string folder() const { return programFolder + "Quarantine"; }
    std::string setFolder(const std::string& stamp) const { return folder() + "\\" + stamp; }
    std::string backupFile(const std::string& stamp) const { return folder() + "\\" + backupFileName(stamp); }
    std::string indexFile() const { return programFolder + "Quarantine.ini"; }
};
