#pragma once
// zlib streams (RFC 1950) of the database files, inflated in blocks of 65536 bytes.
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

// Damaged, truncated or foreign data, or a failed read or write.
class ZlibError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::size_t ZlibBlockSize = 65536;

// Inflates all of `in` into `out`, calling afterBlock after each block written.
// Throws ZlibError unless the stream is complete and intact.
void inflateStream(std::istream& in, std::ostream& out, const std::function<void()>& afterBlock = {});

std::string inflateBuffer(std::string_view compressed);
std::string deflateBuffer(std::string_view plain);
