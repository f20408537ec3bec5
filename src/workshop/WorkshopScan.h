#pragma once
// The checks of one run of the Advanced Workshop's system-settings scan.
#include <vector>

#include "workshop/ScanChecks.h"

// Every check, in scan order: the first rows, then the later ones.
std::vector<ScanCheck> workshopScanChecks();

// Runs the checks in order, adding their lines to the context's list. An error that a
// check does not guard ends the run and leaves this function; the lines added so far
// stay in the list.
void runScanChecks(const std::vector<ScanCheck>& checks, ScanContext& scan);
