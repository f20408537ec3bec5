/*
 * Checks that a file is an executable image, then reads it front to back in blocks and feeds them
 * to one pattern scan, whose finish gives the result.
 */
#include "signatures/VirusFileScan.h"

#include <exception>
#include <vector>
#include <windows.h>

#include "components/WinHandle.h"
#include "signatures/ExecutableImage.h"
#include "signatures/PatternScan.h"

namespace {

constexpr std::size_t ScanBlockSize = 65536;

} // namespace

int ScanFileForViruses(const VirusPatterns& patterns, const std::string& path) {
    try {
        if (!IsExecutableImage(path))
            return NotAnExecutableImage;
        UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        if (!file)
            return FileUnreadable;
        // One scan object serves the whole file, so its state carries over from block to block.
        PatternScan scan(patterns.VirusPatternMatcher);
        std::vector<std::uint8_t> block(ScanBlockSize);
        for (;;) {
            DWORD read = 0;
            if (!ReadFile(file.get(), block.data(), static_cast<DWORD>(block.size()), &read, nullptr))
                return FileUnreadable;
            // A successful read of zero bytes marks the end of the file.
            if (read == 0)
                break;
            scan.feed(block.data(), read);
        }
        return scan.finish();
    } catch (const std::exception&) {
        return FileUnreadable; // no memory for the hit lists of this file
    }
}
