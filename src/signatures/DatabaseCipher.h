#pragma once
// The byte-wise stream cipher around "Varnholt.db". A 16-bit state starts at StartKey
// and after every byte advances to ((plain + low byte of state) mod 256) * MultKey +
// AddKey; each byte is XORed with the high byte of the state. Both directions advance
// with the plain byte, so a file decodes only with the key words that encoded it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct DatabaseKeys {
    std::uint16_t StartKey;
    std::uint16_t MultKey;
    std::uint16_t AddKey;
};

// The built-in key words; the settings file may override them (section [Database]),
// and the database tool uses the same defaults.
inline constexpr DatabaseKeys DefaultDatabaseKeys{0x5A3C, 0x6F2B, 0x1D87};

class DatabaseCipher {
public:
    explicit DatabaseCipher(DatabaseKeys keys) : keys_(keys) {}

    std::string decode(std::string_view cipherText) const;
    std::string encode(std::string_view plainText) const;

private:
    DatabaseKeys keys_;
};

// Deciphers one stream piece by piece, in place, carrying the state from piece to piece.
class DatabaseDecoder {
public:
    explicit DatabaseDecoder(DatabaseKeys keys);
    void decodeInPlace(char* data, std::size_t size);

private:
    // The state after a byte depends only on (plain + low byte of state) mod 256.
    std::array<std::uint16_t, 256> nextState_;
    std::uint16_t state_;
};
