#pragma once
// The places the activity monitor guards: the autostart keys, the logon and DLL entries
// Windows runs for every program, the browser's start and search pages, its add-on
// keys, and the hosts file.
#include <string>
#include <vector>

#include "components/RegistryRoot.h"
#include "components/RegistryView.h"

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
    // The half of the registry the key is read, notified and put back in.
    RegistryView view = RegistryView::Native;
};

// The protected settings, the hosts file last. With bothHalves (a 32-bit program on
// 64-bit Windows) every key Windows redirects is watched once more, right after its
// native watch, in the 64-bit half, where 64-bit programs find their autostarts, DLLs
// and browser settings. The user's keys outside the classes are one key in both halves;
// the hosts file's folder is not redirected either.
std::vector<Watch> protectedSettings(const std::string& hostsPath, bool bothHalves);

// "HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run", or the file's path;
// a key of the 64-bit half with the mark after it ("... (64-bit)"), so that its texts and
// its remembered decisions are its own.
std::string watchPlace(const Watch& watch);

// Whether the watch covers this item: a value it names (case ignored), or any item.
bool watchesItem(const Watch& watch, const std::string& item);
