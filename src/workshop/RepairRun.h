#pragma once
// Carries out the repair steps of one line on the system the sources name.
#include <vector>

#include "workshop/RepairSteps.h"
#include "workshop/SystemSources.h"

// Failures the system reports as results (a key that cannot be opened, a value or file
// that cannot be deleted, a service that will not stop) are passed over: the rescan
// finds the line again. Writing a registry text value or an INI entry throws
// std::runtime_error when refused, which ends the repair.
void runRepairSteps(const std::vector<RepairStep>& steps, const SystemSources& sources);
