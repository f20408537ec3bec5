#pragma once
// The checks that open the scan.
#include "workshop/ScanContext.h"

// The browser's start and search settings, the boot shell and the start-up INI entries.
void checkBrowserAndBootValues(ScanContext& scan);
// Every browser helper object registered with the machine.
void checkBrowserHelperObjects(ScanContext& scan);
// Every toolbar registered with the machine's browser.
void checkBrowserToolbars(ScanContext& scan);
