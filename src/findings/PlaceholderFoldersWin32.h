#pragma once
// The folder values behind the path placeholders, read from the running system.
#include "findings/Placeholders.h"

#include <string>
#include <vector>

// Every folder value (all but the user profiles), as the main window reads them each
// time it is shown. A value that cannot be obtained stays empty.
void ReadPlaceholderFolders(PlaceholderFolders& folders);

// The profile folder names, read once when the main window is created: on Windows
// 2000 and XP the folders under "Documents and Settings" beside the Program Files
// folder, in the order the file system lists them; elsewhere the logon name alone.
std::vector<std::string> ReadUserProfiles();

// The names of the folders directly inside a folder (path with a trailing backslash),
// without "." and ".."; empty when it cannot be listed.
std::vector<std::string> subfolderNames(const std::string& folder);
