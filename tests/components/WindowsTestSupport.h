#pragma once
// Small helpers the Windows tests of this folder share.
#include <string>

// Lower-cases a..z, for comparing paths the system may spell in another case.
std::string lowerAscii(std::string text);

// True in the copy of the test executable that Wine runs in Windows 98 mode.
bool runningAsWindows98Copy();
