#pragma once
#include <windows.h>

#include <string>

// Terminates the process with exit code 0, with the debug privilege enabled for the
// call. False, without a message, when it cannot be opened or refuses to end.
bool KillProcessById(DWORD processId);

// Terminates the first process, in the system's order, whose executable has this full
// path (case ignored). False when none matches or the processes cannot be listed.
bool TerminateProcessByPath(const std::string& imagePath);
