#pragma once
// Which family of Windows the program runs on, as GetVersionEx reports it.

// True on the NT family (NT 4, 2000, XP), false on Windows 95, 98 and ME.
bool IsNtFamily();
