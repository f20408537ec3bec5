#pragma once
// Class registrations as the machine's own classes key holds them.
#include "workshop/ScanContext.h"

// The default value of "Software\Classes\CLSID\<clsid>\InprocServer32" under the
// machine's root in the half given; "(no file)" when the key cannot be opened or the
// value is absent.
std::string machineClassServerFile(const ScanContext& scan, const std::string& clsid,
                                   RegistryView view = RegistryView::Native);
