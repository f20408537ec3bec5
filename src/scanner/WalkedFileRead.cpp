#include "scanner/WalkedFileRead.h"

#include <windows.h>

#include <algorithm>
#include <exception>

#include "components/WinHandle.h"
#include "signatures/DatabaseParser.h"
#include "signatures/ExecutableHeader.h"
#include "signatures/Md5.h"
#include "signatures/VirusFileScan.h"

namespace {

constexpr std::size_t blockSize = 256 * 1024;

// What the first block tells of the executable image header.
enum class Header { None, Image, BeyondFirstBlock };

Header headerOf(const std::uint8_t* data, std::size_t size) {
    if (size < MinimumImageFileSize || data[0] != 'M' || data[1] != 'Z')
        return Header::None;
    const std::uint64_t offset = newHeaderOffset(data);
    if (offset == 0)
        return Header::None;
    if (offset + 4 > size)
        return Header::BeyondFirstBlock;
    const bool signature = data[offset] == 'P' && data[offset + 1] == 'E' && data[offset + 2] == 0 &&
                           data[offset + 3] == 0;
    return signature ? Header::Image : Header::None;
}

} // namespace

WalkedFileReader::WalkedFileReader(const VirusPatterns& patterns)
    : patterns_(patterns), scan_(patterns.VirusPatternMatcher), block_(blockSize) {}

WalkedFileContent WalkedFileReader::read(const std::string& path, bool scanForViruses,
                                         const std::atomic<bool>* cancelled) {
    const std::string noData(EmptyDataDigest);
    try {
        UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        if (!file)
            return {noData, NotAnExecutableImage};
        // The size taken once, as a mapping of the file would: reading stops there, so
        // no read is spent on finding the end (and none at all on an empty file).
        DWORD sizeHigh = 0;
        const DWORD sizeLow = GetFileSize(file.get(), &sizeHigh);
        if (sizeLow == INVALID_FILE_SIZE && GetLastError() != NO_ERROR)
            return {std::string(), FileUnreadable};
        const std::uint64_t size = (std::uint64_t{sizeHigh} << 32) | sizeLow;
        if (size == 0)
            return {noData, NotAnExecutableImage};
        Md5 md5;
        scan_.reset();
        std::uint64_t total = 0;
        Header header = Header::None;
        std::uint64_t headerEnd = 0;
        while (total < size) {
            if (cancelled && cancelled->load())
                return {std::string(), FileUnreadable};
            const DWORD wanted = static_cast<DWORD>(std::min<std::uint64_t>(block_.size(), size - total));
            DWORD got = 0;
            if (!ReadFile(file.get(), block_.data(), wanted, &got, nullptr))
                return {std::string(), FileUnreadable};
            if (got == 0)
                break; // shortened since its size was taken
            md5.update(block_.data(), got);
            if (total == 0) {
                header = headerOf(block_.data(), got);
                if (header != Header::None)
                    headerEnd = std::uint64_t{newHeaderOffset(block_.data())} + NewHeaderLength;
            }
            // The patterns are looked for while the file is read, before the chain knows
            // whether it will ask: almost every file reaches that last step.
            if (scanForViruses && header == Header::Image)
                scan_.feed(block_.data(), got);
            total += got;
        }
        if (total == 0)
            return {noData, NotAnExecutableImage};
        WalkedFileContent content{Md5::hex(md5.finish()), NotAnExecutableImage};
        if (!scanForViruses || header == Header::None || headerEnd > total)
            return content;
        // A new header that lies beyond the first block is rare enough to read again.
        content.virusPattern =
            header == Header::Image ? scan_.finish() : ScanFileForViruses(patterns_, path);
        return content;
    } catch (const std::exception&) {
        return {std::string(), FileUnreadable};
    }
}
