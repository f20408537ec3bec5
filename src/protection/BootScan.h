#pragma once
// The boot-time scan: for one logon the program itself replaces the Windows shell
// (the Winlogon value "Shell" under HKEY_LOCAL_MACHINE), started with "/scanboot";
// that start puts the saved shell ("oldShell") back.
#include <string>

// Saves the current shell as "oldShell" and makes the running executable, quoted and
// followed by " /scanboot", the shell for the next logon. Nothing happens when the
// Winlogon key cannot be opened.
void ScheduleBootScan();

// When the command line holds "/scanboot" (any case, anywhere): writes the saved shell
// (default "explorer.exe") back as "Shell" and deletes "oldShell". Returns whether the
// command line asked for it, in which case Explorer is to be started at the end.
bool UndoBootScanShell(const std::string& commandLine);
