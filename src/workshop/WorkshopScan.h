#pragma once
// One run of the Advanced Workshop's system-settings scan.
#include "workshop/ScanContext.h"

// Runs every check in order, adding their lines to the context's list. An error that a
// check does not guard ends the run and leaves this function; the lines added so far
// stay in the list.
void runWorkshopScan(ScanContext& scan);
