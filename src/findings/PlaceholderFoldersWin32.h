#pragma once
// The folder values behind the path placeholders, read from the running system.
#include "findings/Placeholders.h"

#include <string>
#include <vector>

// Every folder value (all but the user profiles), as the main window reads them each
// time it is shown. A value that cannot be obtained stays empty.
void ReadPlaceholderFolders(PlaceholderFolders& folders);

// The layout of the user profiles and the profiles themselves, read once when a
// program starts (into profileLayout and userProfiles). On Windows 2000 and XP the
// folders under "Documents and Settings" beside the Program Files folder, in the order
// the file system lists them; on Vista and later the Start Menu folders of the current
// user (index 0), of every other profile the system lists (its service accounts
// aside) and of all users; elsewhere the logon name alone.
void ReadUserProfiles(PlaceholderFolders& folders);

// The names of the folders directly inside a folder (path with a trailing backslash),
// without "." and ".."; empty when it cannot be listed.
std::vector<std::string> subfolderNames(const std::string& folder);
