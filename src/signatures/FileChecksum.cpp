#include "signatures/FileChecksum.h"

#include <exception>

#include "signatures/DatabaseParser.h"
#include "signatures/Md5.h"
#include "signatures/ReadOnlyMapping.h"

namespace {

// The file is viewed in pieces: one view of a whole large file would not fit into
// the address space of a 32-bit process, and a file that cannot be mapped whole would
// otherwise get the digest of no data.
constexpr std::uint64_t ViewSize = 16u << 20;

} // namespace

std::string FileChecksum(const std::string& path) {
    try {
        const std::string noData(EmptyDataDigest);
        UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        std::uint64_t size = 0;
        if (!file || !fileSizeOf(file.get(), size) || size == 0)
            return noData;
        const ReadOnlyMapping mapping(file.get(), size);
        if (!mapping)
            return noData;
        Md5 md5;
        for (std::uint64_t offset = 0; offset < size; offset += ViewSize) {
            const std::size_t length = static_cast<std::size_t>(size - offset < ViewSize ? size - offset : ViewSize);
            const MappedView view(mapping.get(), offset, length);
            if (!view)
                return offset == 0 ? noData : std::string();
            md5.update(view.data(), length);
        }
        return Md5::hex(md5.finish());
    } catch (const std::exception&) {
        return std::string();
    }
}
