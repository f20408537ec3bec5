// The database text parser, the sort, the lookups and the database check on any text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "signatures/DatabaseCheck.h"
#include "signatures/DatabaseParser.h"
#include "signatures/DatabaseSort.h"
#include "signatures/SignatureLookup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SignatureArrays arrays = parseDatabaseText(text);
    sortSignatureArrays(arrays);
    // Every key of a sorted array is found again (some record with an equal key).
    for (const TSpywareFile& file : arrays.SpywareFiles) {
        const int found = findSignature(arrays.SpywareFiles, &TSpywareFile::FileName, file.FileName);
        if (found < 0 || !equalIgnoringAsciiCase(arrays.SpywareFiles[static_cast<std::size_t>(found)].FileName, file.FileName))
            __builtin_trap();
    }
    for (const TSpywareMD5& md5 : arrays.SpywareMD5s)
        if (findSignature(arrays.SpywareMD5s, &TSpywareMD5::MD5, md5.MD5) < 0)
            __builtin_trap();
    if (arrays.SpywareMD5s.size() > arrays.checksumCount)
        __builtin_trap();
    checkDatabaseText(text);
    checkVirusPatternText(text);
    return 0;
}
