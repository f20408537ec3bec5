#pragma once
#include <windows.h>

#include <string>

class TProcess;

// The executable's full path: the folder the system reports with the name, the system
// folder for a folder that is no real path (\SystemRoot\ of the NT family's system
// processes), empty when the name cannot be read. A 64-bit process's folder is always
// a Win32 path, its Sysnative name included (which lists no attributes of its own
// everywhere, so it is not tested).
std::string ProcessExecutablePath(const TProcess& process);

// Terminates the process with exit code 0, with the debug privilege enabled for the
// call. False, without a message, when it cannot be opened or refuses to end.
bool KillProcessById(DWORD processId);

// Terminates the first process, in the system's order, whose executable has this full
// path (case ignored). False when none matches or the processes cannot be listed.
bool TerminateProcessByPath(const std::string& imagePath);
