#pragma once
// The checks of the Advanced Workshop's scan, in the order the scan runs them.
#include <functional>
#include <vector>

#include "workshop/ScanContext.h"

using ScanCheck = std::function<void(ScanContext&)>;

// The browser start and search settings, the boot shell and start-up INI entries, the
// browser helper objects and toolbars (library workshop_scan).
std::vector<ScanCheck> browserStartChecks();
// The autostart, add-on, zone, network and service checks that follow them (library
// workshop_system_checks).
std::vector<ScanCheck> systemSettingChecks();
