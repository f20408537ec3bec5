#pragma once
// How components/LegacyImports.cpp finds a function of a loaded system DLL at run time:
// GetProcAddress in the programs (LegacyImportLookup.cpp); the tests of the fallbacks
// link a lookup that finds nothing instead, as on a system without the function.
// Called before the program's statics are made: it may use no state of its own.
extern "C" void* legacyImportLookup(const char* module, const char* name);
