/*
 * Maps the platform family and version numbers to one code; combinations that no branch knows give
 * -1.
 */
#include "app/startup/OsVersion.h"

int OsVersionCode(const OsVersionFacts& facts) {
    if (facts.family == PlatformFamily::Windows9x && facts.major == 4) {
        switch (facts.minor) {
        case 0:
            return 0;
        case 10:
            // Second Edition reports " A " as its service-pack text.
            return facts.servicePack.size() >= 2 && facts.servicePack[1] == 'A' ? 2 : 1;
        case 90:
            return 3;
        default:
            return -1;
        }
    }
    if (facts.family == PlatformFamily::WindowsNT) {
        // NT 3.51 and 4.0 both give 4, while 5.2 or 6.0 matches none of the three tests and ends
        // at -1.
        if (facts.major <= 4)
            return 4;
        if (facts.major == 5 && facts.minor == 0)
            return 5;
        if (facts.major == 5 && facts.minor == 1)
            return 6;
    }
    return -1;
}
