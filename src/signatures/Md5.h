#pragma once
// MD5 message digest (RFC 1321), fed in pieces of any size.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class Md5 {
public:
    using Digest = std::array<std::uint8_t, 16>;

    Md5();
    void update(const void* data, std::size_t size);
    // Ends the message; the object must not be fed afterwards.
    Digest finish();

    // 32 lower-case hexadecimal digits.
    static std::string hex(const Digest& digest);
    static std::string hexOf(std::string_view data);

private:
    void transform(const std::uint8_t* blocks, std::size_t count);

    std::uint32_t state_[4];
    std::uint64_t length_ = 0;
    std::uint8_t buffer_[64];
    std::size_t buffered_ = 0;
};
