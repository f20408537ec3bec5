#include "workshop/WorkshopScan.h"

#include "workshop/ScanChecks.h"

void runWorkshopScan(ScanContext& scan) {
    for (const ScanCheck& check : firstRowChecks())
        check(scan);
    for (const ScanCheck& check : laterRowChecks())
        check(scan);
}
