#pragma once
#include <string>

// True for a file that carries a Windows executable header ("MZ", a new header offset
// that is not 0 with 248 bytes behind it in the file, "PE" 0 0 there). The file is
// opened denying others the right to write and examined through a read-only mapping;
// a file that cannot be opened or mapped is no executable image.
bool IsExecutableImage(const std::string& path);
