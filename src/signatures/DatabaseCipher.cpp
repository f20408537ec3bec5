#include "signatures/DatabaseCipher.h"

namespace {

std::uint16_t advance(std::uint16_t state, unsigned char plain, const DatabaseKeys& keys) {
    const unsigned mixed = (plain + (state & 0xFFu)) & 0xFFu;
    return static_cast<std::uint16_t>(mixed * keys.MultKey + keys.AddKey);
}

} // namespace

std::string DatabaseCipher::decode(std::string_view cipherText) const {
    std::string plain(cipherText.size(), '\0');
    std::uint16_t state = keys_.StartKey;
    for (std::size_t i = 0; i < cipherText.size(); ++i) {
        const auto p = static_cast<unsigned char>(static_cast<unsigned char>(cipherText[i]) ^ (state >> 8));
        plain[i] = static_cast<char>(p);
        state = advance(state, p, keys_);
    }
    return plain;
}

std::string DatabaseCipher::encode(std::string_view plainText) const {
    std::string cipher(plainText.size(), '\0');
    std::uint16_t state = keys_.StartKey;
    for (std::size_t i = 0; i < plainText.size(); ++i) {
        const auto p = static_cast<unsigned char>(plainText[i]);
        cipher[i] = static_cast<char>(p ^ (state >> 8));
        state = advance(state, p, keys_);
    }
    return cipher;
}
