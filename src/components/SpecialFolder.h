#pragma once
// The path of a shell folder (CSIDL_COOKIES, CSIDL_APPDATA, ...); empty when the
// system has none.
//
// Asked through SHGetFolderPathA where the system has it (shell32 5.0 of 2000 and
// later, "shfolder.dll" on older systems that carry it), found at run time so that the
// programs load on Windows 95: it knows the folders of every layout, "C:\Users\...\AppData"
// of Vista and later included. Without it, through the item list of the folder, which
// the shell of Windows 95 offers (SHGetSpecialFolderPath came only with the shell of
// Internet Explorer 4's desktop update, which Internet Explorer 5 does not bring).
#include <string>

std::string specialFolderPath(int folder);

// The Windows folder and the system folder as the program sees them, without a
// trailing backslash; empty when the system does not say.
std::string windowsFolderPath();
std::string systemFolderPath();
