#include "workshop/WorkshopScan.h"

std::vector<ScanCheck> workshopScanChecks() {
    std::vector<ScanCheck> checks = firstRowChecks();
    for (ScanCheck& check : laterRowChecks())
        checks.push_back(std::move(check));
    return checks;
}

void runScanChecks(const std::vector<ScanCheck>& checks, ScanContext& scan) {
    for (const ScanCheck& check : checks)
        check(scan);
}
