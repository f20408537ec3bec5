#pragma once
// Access rights granted with the Windows command-line tools ("cacls", and "chacl" for
// registry keys, which may be missing). Their results are not examined: the callers
// judge by the state of the object afterwards. The user is always ProfileUserName.
#include <string>

// The name of the folder that holds the user's desktop folder ("Ann" for
// C:\Documents and Settings\Ann\Desktop).
std::string ProfileUserName();

// Full access for the user to a file or folder.
void GrantFullAccess(const std::string& path);
// Full access to, or its removal from, the "System Volume Information" folder of a drive
// root such as C:\.
void GrantVolumeInfoAccess(const std::string& driveRoot);
void RevokeVolumeInfoAccess(const std::string& driveRoot);
// The same for every fixed drive from C: to Z:.
void GrantVolumeInfoAccessAllDrives();
void RevokeVolumeInfoAccessAllDrives();

// Full access to a registry key given in short root form (ShortRootPath); nothing is run
// for a path that holds a single quote.
void GrantRegistryKeyAccess(const std::string& shortRootKeyPath);
