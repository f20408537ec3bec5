#include "system/VersionCode.h"

int windowsVersionCodeFor(WindowsPlatform platform, unsigned major, unsigned minor,
                          std::string_view servicePack) {
    if (platform == WindowsPlatform::Windows95Family && major == 4) {
        if (minor == 0)
            return 0;
        if (minor == 10)
            return servicePack.size() > 1 && servicePack[1] == 'A' ? 2 : 1;
        if (minor == 90)
            return 3;
    }
    if (platform == WindowsPlatform::NtFamily) {
        if (major <= 4)
            return 4;
        if (major == 5 && minor == 0)
            return 5;
        if (major == 5 && minor == 1)
            return 6;
    }
    return -1;
}
