#pragma once
// Reading a watched place from the system and putting one of its items back.
#include <optional>
#include <string>

#include "realtime/WatchList.h"
#include "realtime/WatchedState.h"

// The items of the place now; nothing when it cannot be read this time (a key whose
// security refuses reading, a file held open by its writer), so that an unreadable
// place never looks like an emptied one. A missing key or file has no items.
std::optional<Snapshot> readWatch(const Watch& watch);

// Puts the item back to `state` exactly (type and bytes; absent: removed). A subkey is
// given back its values; deeper keys below it are not kept. True when done.
bool restoreItem(const Watch& watch, const std::string& item, const std::optional<StoredValue>& state);
