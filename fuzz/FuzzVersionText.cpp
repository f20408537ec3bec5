// "version.txt" from the update server and "Version2.dat" on any content: the number
// on the first line, or 0.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/startup/VersionFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int version = versionNumberOf(text);
    // The number written back as the installed file holds it reads the same.
    if (versionNumberOf(std::to_string(version) + "\r\n") != version)
        __builtin_trap();
    return 0;
}
