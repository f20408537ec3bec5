#include "signatures/ExecutableHeader.h"

std::uint32_t newHeaderOffset(const std::uint8_t* dosHeader) {
    return static_cast<std::uint32_t>(dosHeader[60]) | (static_cast<std::uint32_t>(dosHeader[61]) << 8) |
           (static_cast<std::uint32_t>(dosHeader[62]) << 16) | (static_cast<std::uint32_t>(dosHeader[63]) << 24);
}

bool hasExecutableImageHeader(const std::uint8_t* head, std::size_t headSize, std::uint64_t fileSize) {
    if (fileSize < MinimumImageFileSize || headSize < MinimumImageFileSize)
        return false;
    if (head[0] != 'M' || head[1] != 'Z')
        return false;
    const std::uint64_t offset = newHeaderOffset(head);
    if (offset == 0 || offset + NewHeaderLength > fileSize || offset + 4 > headSize)
        return false;
    return head[offset] == 'P' && head[offset + 1] == 'E' && head[offset + 2] == 0 && head[offset + 3] == 0;
}
