#pragma once
// The backup file of a quarantine set ("Backup-" + stamp + ".dat"): the number of
// files and their former paths, the number of folders and their former paths, the
// number of registry backups and their full file names, one entry per line.
//
// Each file and folder lies in the set folder under its own name. When a second
// object of the same name joins a set it is stored under a free name instead; those
// names are listed after the registry backups, one "F<n>=<name>" or "D<n>=<name>"
// line per renamed object (n counts the files or folders from 1). A reader that goes
// by the counts stops before these lines, and a set without renamed objects has none.
//
// A set of the Advanced Workshop's repair goes on with lines of its own, which sets of
// the scan's repair never hold: "Line=" + the text of each repaired line of the
// workshop's list, "Service=" + the name of each service the repair stopped, and for
// each INI entry it changed "IniFile=" + the file, "IniSection=" + the section and
// "IniEntry=" + key + "=" + the former value, or "IniAbsent=" + key for an entry that
// was not there; then "RegistryAbsent=" + key path + "\" + value name (a backslash in
// the name written as "%$%") for each registry value the repair wrote where there was
// none, which the restore deletes again.
//
// On 64-bit Windows a registry backup or an absent value of the registry's 64-bit half
// says so: "Registry64=" + the full file name of each such registry backup (one of the
// counted ones), and "RegistryAbsent64=" in place of "RegistryAbsent=". Every other
// backup, and every one of an older set, belongs to the native half.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "components/RegistryView.h"

struct QuarantinedObject {
    std::string originalPath;
    std::string storedName;   // its name in the set folder
};

// An entry of an INI file as it was before a repair changed it.
struct IniEntryBackup {
    std::string file;
    std::string section;
    std::string key;
    std::optional<std::string> value;  // nothing: there was no such entry

    bool operator==(const IniEntryBackup&) const = default;
};

// A registry value a repair writes where there was none: the key (registry path, root
// name first) and the value's name (empty: the key's default value).
struct AbsentRegistryValue {
    std::string keyPath;
    std::string valueName;
    RegistryView view = RegistryView::Native;

    bool operator==(const AbsentRegistryValue&) const = default;
};

// A backup file or set whose contents could reach outside the quarantine or the
// repair's own objects, or that is not laid out as a backup file: never restored.
class DamagedBackup : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct BackupSet {
    std::vector<QuarantinedObject> files;
    std::vector<QuarantinedObject> folders;
    std::vector<std::string> registryFiles;
    // Those of the registry files that belong to the 64-bit half.
    std::vector<std::string> registryFiles64;
    // Only in sets of the workshop's repair: what the set was made for. A restore has
    // nothing to do for them (a stopped service is not started again).
    std::vector<std::string> repairedLines;
    std::vector<std::string> stoppedServices;
    std::vector<IniEntryBackup> iniEntries;
    std::vector<AbsentRegistryValue> absentValues;

    // Whether the set holds nothing to put back.
    bool empty() const {
        return files.empty() && folders.empty() && registryFiles.empty() && iniEntries.empty() && absentValues.empty();
    }
    // The half of the registry a registry file of the set belongs to.
    RegistryView registryViewOf(const std::string& regFile) const;
};

// The name an object has of its own: the last component of its path (one trailing
// backslash of a folder path is ignored).
std::string ownName(std::string_view path);
// The folder an object came from, without a trailing backslash.
std::string originalFolder(std::string_view path);

// The file text, lines ended by CR LF.
std::string formatBackupFile(const BackupSet& set);
// Raises DamagedBackup when a count is not a number, lines are missing, or a stored
// name or the own name of a former path is not a plain name of the set folder.
BackupSet parseBackupFile(std::string_view text);
