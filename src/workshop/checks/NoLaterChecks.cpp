#include "workshop/ScanChecks.h"

// Built only while the library of the later checks does not exist.
std::vector<ScanCheck> laterRowChecks() { return {}; }
