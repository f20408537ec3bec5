#pragma once
// Which family of Windows the program runs on, as GetVersionEx reports it.

// True on the NT family (NT 4, 2000, XP and every later release), false on Windows 95,
// 98 and ME.
bool IsNtFamily();

// True on the NT family from this major version on (5: Windows 2000 and later, 6:
// Vista and later), whatever releases came after it.
bool IsNtFamilyFrom(unsigned majorVersion);
