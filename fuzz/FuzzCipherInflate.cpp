// The cipher and the inflate step of the database load on any file content: a damaged
// file is rejected, never read out of bounds; the cipher is its own inverse for the
// same keys; the threaded load accepts exactly what the one-piece inflate accepts and
// hands on the same text, in blocks of whole lines.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "signatures/DatabaseCipher.h"
#include "signatures/StoredDatabase.h"
#include "signatures/ZlibStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 6)
        return 0;
    const DatabaseKeys keys{static_cast<std::uint16_t>(data[0] | data[1] << 8), static_cast<std::uint16_t>(data[2] | data[3] << 8),
                            static_cast<std::uint16_t>(data[4] | data[5] << 8)};
    const std::string content(reinterpret_cast<const char*>(data + 6), size - 6);
    const DatabaseCipher cipher(keys);
    const std::string plain = cipher.decode(content);
    if (plain.size() != content.size() || cipher.encode(plain) != content)
        __builtin_trap();
    for (const std::string* candidate : {&plain, &content}) {
        try {
            inflateBuffer(*candidate);
        } catch (const ZlibError&) {
        }
    }
    std::optional<std::string> inflated;
    try {
        inflated = inflateBuffer(plain);
    } catch (const ZlibError&) {
    }
    std::string blocks;
    const StoredDatabaseSteps steps{{}, [&blocks](std::string_view block) { return blocks.append(block), true; }, {}};
    const bool read = readStoredDatabase(content, keys, steps, 16).has_value();
    if (read != inflated.has_value() || (read && blocks != *inflated))
        __builtin_trap();
    return 0;
}
