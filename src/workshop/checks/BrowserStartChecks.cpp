#include "workshop/ScanChecks.h"
#include "workshop/checks/BrowserStartChecks.h"

std::vector<ScanCheck> browserStartChecks() {
    return {checkBrowserAndBootValues, checkBrowserHelperObjects, checkBrowserToolbars};
}
