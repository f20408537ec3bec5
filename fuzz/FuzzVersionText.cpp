// "version.txt" from the update server, "Version2.dat" and "Version.dat" on any content:
// the number on the first line, or 0, and the database serial on the second.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "update/InstalledVersion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int version = versionNumberOf(text);
    // The number written back as the installed file holds it reads the same.
    if (versionNumberOf(std::to_string(version) + "\r\n") != version)
        __builtin_trap();
    // The file written back from what was read reads the same.
    const InstalledVersion installed = readInstalledVersion(text);
    const InstalledVersion again = readInstalledVersion(installedVersionFileText(installed));
    if (again.release != installed.release || again.databaseSerial != installed.databaseSerial)
        __builtin_trap();
    return 0;
}
