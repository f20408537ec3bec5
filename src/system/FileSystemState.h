#pragma once
// What the forced operations look at afterwards, the system folders they use, and the
// start of their outside tools.
#include <optional>
#include <string>

#include "components/FileState.h"

namespace sysops {

// The Windows folder without a trailing backslash (unless it is a drive root).
std::string windowsFolder();
// The Windows system folder, likewise.
std::string systemFolder();
// Creates the folder and every missing parent; true when it exists afterwards.
bool createFolderWithParents(const std::string& folder);
// Starts an outside tool's command line (by the tool's full path), when one could be
// built for the paths.
void runIfBuilt(const std::optional<std::string>& commandLine);

} // namespace sysops
