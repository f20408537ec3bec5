/*
 * Judges a file by its attributes first and its company name second, so an unreadable or system
 * file is refused before its version information is read.
 */
#include "scanner/ForeignFile.h"

#include <windows.h>

#include "components/VersionInfo.h"
#include "signatures/SignatureKey.h"

bool IsForeignFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_SYSTEM) != 0)
        return false;
    TVersionInfo version;
    version.SetFileName(path);
    return upperAscii(version.GetVersionString("CompanyName")).find("MICROSOFT") == std::string::npos;
}
