#include "signatures/DatabaseCipher.h"

namespace {

std::uint16_t advance(std::uint16_t state, unsigned char plain, const DatabaseKeys& keys) {
    const unsigned mixed = (plain + (state & 0xFFu)) & 0xFFu;
    return static_cast<std::uint16_t>(mixed * keys.MultKey + keys.AddKey);
}

} // namespace

std::string DatabaseCipher::decode(std::string_view cipherText) const {
    std::string plain(cipherText);
    DatabaseDecoder(keys_).decodeInPlace(plain.data(), plain.size());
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

DatabaseDecoder::DatabaseDecoder(DatabaseKeys keys) : state_(keys.StartKey) {
    for (unsigned mixed = 0; mixed < nextState_.size(); ++mixed)
        nextState_[mixed] = advance(0, static_cast<unsigned char>(mixed), keys);
}

void DatabaseDecoder::decodeInPlace(char* data, std::size_t size) {
    std::uint16_t state = state_;
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned plain = (static_cast<unsigned char>(data[i]) ^ (state >> 8)) & 0xFFu;
        data[i] = static_cast<char>(plain);
        state = nextState_[(plain + state) & 0xFFu];
    }
    state_ = state;
}
