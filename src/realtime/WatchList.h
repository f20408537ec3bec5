#pragma once
// The places the activity monitor guards: the autostart keys, the logon and DLL entries
// Windows runs for every program, the browser's start and search pages, its add-on
// keys, and the hosts file.
#include <string>
#include <vector>

#include "components/RegistryRoot.h"

enum class WatchKind {
    Values,   // the values of a key (all, or the named ones)
    Subkeys,  // the subkeys of a key, each with its values
    File,     // one file, byte for byte
};

struct Watch {
    WatchKind kind = WatchKind::Values;
    RegistryRoot root = RegistryRoot::CurrentUser;
    // The key below the root; for a file its full path.
    std::string path;
    // Values: the watched value names; empty watches every value of the key.
    std::vector<std::string> valueNames{};
};

// The protected settings, the hosts file last.
std::vector<Watch> protectedSettings(const std::string& hostsPath);

// "HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run", or the file's path.
std::string watchPlace(const Watch& watch);

// Whether the watch covers this item: a value it names (case ignored), or any item.
bool watchesItem(const Watch& watch, const std::string& item);
