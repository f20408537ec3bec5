#include "workshop/ScanChecks.h"
#include "workshop/checks/FirstRows.h"

std::vector<ScanCheck> firstRowChecks() {
    return {checkBrowserAndBootValues, checkBrowserHelperObjects, checkBrowserToolbars};
}
