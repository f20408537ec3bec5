#pragma once
// The system's text for a Win32 error code.
#include <windows.h>

#include <string>

// The message FormatMessage gives for code, without the trailing line break and
// full stop; "Error N" when the system has no text for it.
std::string systemErrorMessage(DWORD code);
