#pragma once
// The publisher's RSA public key as the setting [Update] PublicKey holds it: the base64
// text of its DER SubjectPublicKeyInfo, which is the body of the "PUBLIC KEY" file openssl
// writes, on one line. Turned into the key blob the system's CryptoAPI imports.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The key of [Update] PublicKey in this settings file; empty when none is set. Read whole,
// past the 255 characters the settings class keeps of a value: a 2048-bit key needs
// about 400.
std::string PublisherKeyOf(const std::string& settingsFile);

struct RsaPublicKey {
    std::vector<std::uint8_t> modulus; // big-endian, without leading zero bytes
    std::uint32_t exponent = 0;
};

// The bytes of standard base64 text (padding optional, line breaks and blanks skipped);
// nothing when another character appears or the length cannot be base64.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);

// The RSA key of the setting's text; nothing for anything that is not an RSA key of
// 1024 to 16384 bits with an exponent that fits 32 bits.
std::optional<RsaPublicKey> parsePublisherKey(std::string_view settingText);

// The key as a PUBLICKEYBLOB for signature checks (RSA1, little-endian modulus).
std::vector<std::uint8_t> publicKeyBlob(const RsaPublicKey& key);

// The signature as openssl writes it (big-endian) in the byte order CryptoAPI reads.
std::string cryptoApiSignatureOrder(std::string_view signature);
