#include "workshop/WorkshopScan.h"

std::vector<ScanCheck> workshopScanChecks() {
    std::vector<ScanCheck> checks = browserStartChecks();
    for (ScanCheck& check : systemSettingChecks())
        checks.push_back(std::move(check));
    return checks;
}

// One check that cannot read what it looks at must not cost the user the others: the
// lines it added stay and the scan goes on.
void runScanChecks(const std::vector<ScanCheck>& checks, ScanContext& scan) {
    for (const ScanCheck& check : checks)
        scan.skippingErrors([&] { check(scan); });
}
