#pragma once
#include <string>

// Whether UnregisterServer loads the file: its extension is ".DLL" (any case).
bool isServerLibrary(const std::string& file);

// Calls "DllUnregisterServer" of a file whose extension is ".DLL" (any case) once;
// true when the entry was called. Other files are never loaded.
bool UnregisterServer(const std::string& file);
