#include "signatures/Md5.h"

#include <cstring>

namespace {

inline std::uint32_t rotateLeft(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

inline std::uint32_t loadLittle(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The four auxiliary functions of RFC 1321; F and G in the forms that need one
// operation less.
inline std::uint32_t F(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return z ^ (x & (y ^ z)); }
inline std::uint32_t G(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return y ^ (z & (x ^ y)); }
inline std::uint32_t H(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return x ^ y ^ z; }
inline std::uint32_t I(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return y ^ (x | ~z); }

#define MD5_STEP(f, a, b, c, d, x, t, s) (a) = (b) + rotateLeft((a) + f((b), (c), (d)) + (x) + (t), (s))

} // namespace

Md5::Md5() : state_{0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u} {}

void Md5::transform(const std::uint8_t* blocks, std::size_t count) {
    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    for (; count > 0; --count, blocks += 64) {
        std::uint32_t x[16];
        for (int i = 0; i < 16; ++i)
            x[i] = loadLittle(blocks + 4 * i);
        const std::uint32_t aa = a, bb = b, cc = c, dd = d;

        MD5_STEP(F, a, b, c, d, x[0], 0xd76aa478u, 7);
        MD5_STEP(F, d, a, b, c, x[1], 0xe8c7b756u, 12);
        MD5_STEP(F, c, d, a, b, x[2], 0x242070dbu, 17);
        MD5_STEP(F, b, c, d, a, x[3], 0xc1bdceeeu, 22);
        MD5_STEP(F, a, b, c, d, x[4], 0xf57c0fafu, 7);
        MD5_STEP(F, d, a, b, c, x[5], 0x4787c62au, 12);
        MD5_STEP(F, c, d, a, b, x[6], 0xa8304613u, 17);
        MD5_STEP(F, b, c, d, a, x[7], 0xfd469501u, 22);
        MD5_STEP(F, a, b, c, d, x[8], 0x698098d8u, 7);
        MD5_STEP(F, d, a, b, c, x[9], 0x8b44f7afu, 12);
        MD5_STEP(F, c, d, a, b, x[10], 0xffff5bb1u, 17);
        MD5_STEP(F, b, c, d, a, x[11], 0x895cd7beu, 22);
        MD5_STEP(F, a, b, c, d, x[12], 0x6b901122u, 7);
        MD5_STEP(F, d, a, b, c, x[13], 0xfd987193u, 12);
        MD5_STEP(F, c, d, a, b, x[14], 0xa679438eu, 17);
        MD5_STEP(F, b, c, d, a, x[15], 0x49b40821u, 22);

        MD5_STEP(G, a, b, c, d, x[1], 0xf61e2562u, 5);
        MD5_STEP(G, d, a, b, c, x[6], 0xc040b340u, 9);
        MD5_STEP(G, c, d, a, b, x[11], 0x265e5a51u, 14);
        MD5_STEP(G, b, c, d, a, x[0], 0xe9b6c7aau, 20);
        MD5_STEP(G, a, b, c, d, x[5], 0xd62f105du, 5);
        MD5_STEP(G, d, a, b, c, x[10], 0x02441453u, 9);
        MD5_STEP(G, c, d, a, b, x[15], 0xd8a1e681u, 14);
        MD5_STEP(G, b, c, d, a, x[4], 0xe7d3fbc8u, 20);
        MD5_STEP(G, a, b, c, d, x[9], 0x21e1cde6u, 5);
        MD5_STEP(G, d, a, b, c, x[14], 0xc33707d6u, 9);
        MD5_STEP(G, c, d, a, b, x[3], 0xf4d50d87u, 14);
        MD5_STEP(G, b, c, d, a, x[8], 0x455a14edu, 20);
        MD5_STEP(G, a, b, c, d, x[13], 0xa9e3e905u, 5);
        MD5_STEP(G, d, a, b, c, x[2], 0xfcefa3f8u, 9);
        MD5_STEP(G, c, d, a, b, x[7], 0x676f02d9u, 14);
        MD5_STEP(G, b, c, d, a, x[12], 0x8d2a4c8au, 20);

        MD5_STEP(H, a, b, c, d, x[5], 0xfffa3942u, 4);
        MD5_STEP(H, d, a, b, c, x[8], 0x8771f681u, 11);
        MD5_STEP(H, c, d, a, b, x[11], 0x6d9d6122u, 16);
        MD5_STEP(H, b, c, d, a, x[14], 0xfde5380cu, 23);
        MD5_STEP(H, a, b, c, d, x[1], 0xa4beea44u, 4);
        MD5_STEP(H, d, a, b, c, x[4], 0x4bdecfa9u, 11);
        MD5_STEP(H, c, d, a, b, x[7], 0xf6bb4b60u, 16);
        MD5_STEP(H, b, c, d, a, x[10], 0xbebfbc70u, 23);
        MD5_STEP(H, a, b, c, d, x[13], 0x289b7ec6u, 4);
        MD5_STEP(H, d, a, b, c, x[0], 0xeaa127fau, 11);
        MD5_STEP(H, c, d, a, b, x[3], 0xd4ef3085u, 16);
        MD5_STEP(H, b, c, d, a, x[6], 0x04881d05u, 23);
        MD5_STEP(H, a, b, c, d, x[9], 0xd9d4d039u, 4);
        MD5_STEP(H, d, a, b, c, x[12], 0xe6db99e5u, 11);
        MD5_STEP(H, c, d, a, b, x[15], 0x1fa27cf8u, 16);
        MD5_STEP(H, b, c, d, a, x[2], 0xc4ac5665u, 23);

        MD5_STEP(I, a, b, c, d, x[0], 0xf4292244u, 6);
        MD5_STEP(I, d, a, b, c, x[7], 0x432aff97u, 10);
        MD5_STEP(I, c, d, a, b, x[14], 0xab9423a7u, 15);
        MD5_STEP(I, b, c, d, a, x[5], 0xfc93a039u, 21);
        MD5_STEP(I, a, b, c, d, x[12], 0x655b59c3u, 6);
        MD5_STEP(I, d, a, b, c, x[3], 0x8f0ccc92u, 10);
        MD5_STEP(I, c, d, a, b, x[10], 0xffeff47du, 15);
        MD5_STEP(I, b, c, d, a, x[1], 0x85845dd1u, 21);
        MD5_STEP(I, a, b, c, d, x[8], 0x6fa87e4fu, 6);
        MD5_STEP(I, d, a, b, c, x[15], 0xfe2ce6e0u, 10);
        MD5_STEP(I, c, d, a, b, x[6], 0xa3014314u, 15);
        MD5_STEP(I, b, c, d, a, x[13], 0x4e0811a1u, 21);
        MD5_STEP(I, a, b, c, d, x[4], 0xf7537e82u, 6);
        MD5_STEP(I, d, a, b, c, x[11], 0xbd3af235u, 10);
        MD5_STEP(I, c, d, a, b, x[2], 0x2ad7d2bbu, 15);
        MD5_STEP(I, b, c, d, a, x[9], 0xeb86d391u, 21);

        a += aa;
        b += bb;
        c += cc;
        d += dd;
    }
    state_[0] = a;
    state_[1] = b;
    state_[2] = c;
    state_[3] = d;
}

#undef MD5_STEP

void Md5::update(const void* data, std::size_t size) {
    auto bytes = static_cast<const std::uint8_t*>(data);
    length_ += size;
    if (buffered_ > 0) {
        const std::size_t take = size < 64 - buffered_ ? size : 64 - buffered_;
        std::memcpy(buffer_ + buffered_, bytes, take);
        buffered_ += take;
        bytes += take;
        size -= take;
        if (buffered_ < 64)
            return;
        transform(buffer_, 1);
        buffered_ = 0;
    }
    if (size >= 64) {
        transform(bytes, size / 64);
        bytes += size - size % 64;
        size %= 64;
    }
    if (size > 0) {
        std::memcpy(buffer_, bytes, size);
        buffered_ = size;
    }
}

Md5::Digest Md5::finish() {
    const std::uint64_t bitLength = length_ * 8;
    std::uint8_t padding[72] = {0x80};
    const std::size_t padSize = (buffered_ < 56 ? 56 : 120) - buffered_;
    update(padding, padSize);
    std::uint8_t lengthBytes[8];
    for (int i = 0; i < 8; ++i)
        lengthBytes[i] = static_cast<std::uint8_t>(bitLength >> (8 * i));
    update(lengthBytes, 8);
    Digest digest;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            digest[static_cast<std::size_t>(4 * i + j)] = static_cast<std::uint8_t>(state_[i] >> (8 * j));
    return digest;
}

std::string Md5::hex(const Digest& digest) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text(32, '0');
    for (std::size_t i = 0; i < digest.size(); ++i) {
        text[2 * i] = digits[digest[i] >> 4];
        text[2 * i + 1] = digits[digest[i] & 15];
    }
    return text;
}

std::string Md5::hexOf(std::string_view data) {
    Md5 md5;
    md5.update(data.data(), data.size());
    return hex(md5.finish());
}
