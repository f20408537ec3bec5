// The lookup of components/LegacyImports.cpp as on a system that has none of the
// functions it looks for: every replacement takes its fallback.
#include "components/LegacyImportLookup.h"

extern "C" void* legacyImportLookup(const char*, const char*) { return nullptr; }
