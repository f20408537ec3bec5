#pragma once
// The test for a Windows executable image over the first bytes of a file: "MZ", a
// non-zero offset of the new header at offset 60, at least 248 bytes there inside the
// file, and the signature "P", "E", 0, 0 at that offset.
#include <cstddef>
#include <cstdint>

inline constexpr std::size_t MinimumImageFileSize = 64;
inline constexpr std::uint64_t NewHeaderLength = 248;

// The offset of the new header named by a DOS header (at least 64 bytes).
std::uint32_t newHeaderOffset(const std::uint8_t* dosHeader);

// `head` holds the file's first bytes, at least up to the new header's signature when
// the file is that long; fileSize is the size of the whole file.
bool hasExecutableImageHeader(const std::uint8_t* head, std::size_t headSize, std::uint64_t fileSize);
