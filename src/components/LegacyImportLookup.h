#pragma once
// How the program finds a function of a loaded system DLL that not every Windows has,
// at run time: GetProcAddress (LegacyImportLookup.cpp); the tests of the fallbacks link
// a lookup that finds nothing instead, as on a system without the function. Used by
// components/LegacyImports.cpp and by the code of ours that needs a later function.
// Called before the program's statics are made: it may use no state of its own.
extern "C" void* legacyImportLookup(const char* module, const char* name);
