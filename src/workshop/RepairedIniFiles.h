#pragma once
// The INI files the workshop's findings name, as the findings name them (a bare name
// is the file in the Windows folder): the only INI files its repair changes, and so
// the only ones a restore of its backups writes. A check that names another INI file
// must add it here, or its lines are never repaired.
#include <array>

namespace repairedini {

inline constexpr const char* systemIni = "system.ini";
inline constexpr const char* winIni = "win.ini";
inline constexpr const char* controlIni = "control.ini";
// Below the Windows folder.
inline constexpr const char* browserResetFile = "Inf\\IEReset.inf";

inline constexpr std::array<const char*, 4> all = {systemIni, winIni, controlIni, browserResetFile};

} // namespace repairedini
