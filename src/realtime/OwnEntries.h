#pragma once
// Varnholt's own autostart entries under the user's Run key: "Varnholt" (the main
// program's "start with Windows") and "Varnholt Active Monitor" (the idle-time monitor,
// which writes it at every start and which the main program removes). Their own programs
// write and remove them whenever the user's settings say so; they are not asked about.
// Only the exact data these programs write counts, so no other program can hide behind
// the names.
#include <string>

#include "realtime/WatchList.h"
#include "realtime/WatchedState.h"

// programFolder: the folder of the programs, with its trailing backslash.
bool isOwnRunEntry(const Watch& watch, const Change& change, const std::string& programFolder);
