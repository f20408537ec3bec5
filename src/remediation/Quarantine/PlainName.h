#pragma once
// Names read from the quarantine's own files (the set index, backup files), which
// anyone may write where the program folder is open to all: only a name that can
// stand for nothing but an entry directly inside its folder is taken.
#include <string_view>

// False for an empty name, "." and "..", a name holding a separator ("\" or "/"), a
// colon (drive or stream), a wildcard, a quote, a pipe, an angle bracket or a control
// character, a name ending in a dot or a blank (the system drops them, so "x." would
// name "x"), and a device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, CLOCK$, CONIN$,
// CONOUT$), also with an extension ("nul.txt").
bool isPlainName(std::string_view name);
