#pragma once
// What the activity monitor tells the user about a change: which entry, what it held
// before and what it holds now, and the line of its list.
#include <optional>
#include <string>

#include "realtime/WatchList.h"
#include "realtime/WatchedState.h"

// The entry: "\"Name\" in HKEY_CURRENT_USER\...\Run", "Key \"{...}\" in ...", or the file.
std::string entryText(const Watch& watch, const std::string& item);

// "added", "changed" or "removed".
std::string changeKindText(const std::optional<StoredValue>& before, const std::optional<StoredValue>& after);

// A state as text: strings as they are, numbers in decimal and hexadecimal, other data
// as hexadecimal bytes (the first 64), a key as its values, "(none)" when absent.
std::string stateText(const std::optional<StoredValue>& state);

// The two texts the question shows. For a file these are the lines it lost and the lines
// it gained (one per line, CR LF between), so a large hosts file shows only its change.
struct ChangeTexts {
    std::string before;
    std::string after;
};
ChangeTexts changeTexts(const std::optional<StoredValue>& before, const std::optional<StoredValue>& after);

// One line of the monitor's list: time, what, decision, separated by tabs.
std::string caughtLine(const std::string& time, const std::string& what, const std::string& decision);
