#pragma once
#include <string>

// Calls "DllUnregisterServer" of a file whose extension is ".DLL" (any case) once;
// true when the entry was called. Other files are never loaded.
bool UnregisterServer(const std::string& file);
