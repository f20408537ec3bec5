#pragma once
// The release number this program writes to "Version.dat" on its first run (and its
// setup program writes at every install). The file's format: update/InstalledVersion.h.
#include "update/InstalledVersion.h"

inline constexpr const char* installedVersionText = "402";
