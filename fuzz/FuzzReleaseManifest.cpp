// "release.txt" from the update server on any content. The parser sees only text whose
// signature verified, but it must hold for anything: what it accepts keeps the rules
// of the format.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "update/ReleaseManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto manifest = parseReleaseManifest(text);
    if (!manifest)
        return 0;
    if (manifest->release < 0 || manifest->databaseSerial < 0 || size > releaseManifestMaxSize)
        __builtin_trap();
    for (const auto& [path, entry] : manifest->files) {
        if (path.size() < 2 || path.front() != '/' || entry.sha256.size() != 64)
            __builtin_trap();
        if (manifest->file(path) != &entry)
            __builtin_trap();
    }
    return 0;
}
