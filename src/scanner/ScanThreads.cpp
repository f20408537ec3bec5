#include "scanner/ScanThreads.h"

#include <algorithm>

int ScanThreadCount(unsigned processors, int setting) {
    int count = static_cast<int>(std::clamp(processors, 1u, static_cast<unsigned>(MaxScanThreads)));
    if (setting >= 1)
        count = std::min(count, setting);
    return count;
}
