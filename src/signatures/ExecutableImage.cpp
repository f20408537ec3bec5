#include "signatures/ExecutableImage.h"

#include "signatures/ExecutableHeader.h"
#include "signatures/ReadOnlyMapping.h"

bool IsExecutableImage(const std::string& path) {
    UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    std::uint64_t size = 0;
    if (!file || !fileSizeOf(file.get(), size) || size < MinimumImageFileSize)
        return false;
    const ReadOnlyMapping mapping(file.get(), size);
    if (!mapping)
        return false;
    const MappedView dosHeader(mapping.get(), 0, MinimumImageFileSize);
    if (!dosHeader)
        return false;
    // Only as much of the file as the header test reads is mapped.
    const std::uint64_t wanted = std::uint64_t{newHeaderOffset(dosHeader.data())} + NewHeaderLength;
    if (wanted > size)
        return false;
    const MappedView head(mapping.get(), 0, static_cast<std::size_t>(wanted));
    return head && hasExecutableImageHeader(head.data(), static_cast<std::size_t>(wanted), size);
}
