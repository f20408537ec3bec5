#include "update/PublisherKey.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A 2048-bit RSA key as `openssl pkey -pubout -outform DER | base64 -w0` prints it:
// modulus aa04f5d5 ... efbca9, exponent 65537.
const std::string rsaKey =
    "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAqgT11YMpuSil88DMIMyjN7BgY1tKqmRISHXQ+E1y8FfrkvQNpTDgAr5iPdDM8nWHxA5"
    "asvVA6QC3yX2u3GRtxUtDqjAW76R1ZMR9laUbw53TWbJ1qOLPrlptRubwLcNM9cDIgmihaI4mM9NZJijPHfaUTUq0jHHKhPuGN57K8qpK4LCgJPM2"
    "cbG/YIvQnDsPCvnMEMB6TSlhejmQc7HKhXEJIo5jOlXU+oRyLeqB/yjxrRDN+oBgAus9TOjwVSwehpgDbjEC26TgtF3BimlbHRCTe1I6JzpbScpX"
    "ELW/jSOPf/ixRX2bPWVlYjOhn9LafJkmsNp736d6MUuc4++8qQIDAQAB";
// A P-256 key: no RSA key at all.
const std::string ecKey = "MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAE0kwUzdZbeN4pzTxVgS6DUXyk7uku471+u+ro4TQw4d/yUdLqe+oqdD"
                          "jQ080jt1uIWKUOJQt8m22fmT8oqBe/Wg==";

std::string text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string base64(const std::string& raw) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < raw.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, raw.size() - i);
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 3; ++j)
            group = group << 8 | (j < n ? static_cast<std::uint8_t>(raw[i + j]) : 0u);
        for (std::size_t d = 0; d < 4; ++d)
            out += d <= n ? digits[(group >> (18 - 6 * d)) & 63] : '=';
    }
    return out;
}

TEST(Base64, DecodesPaddedUnpaddedAndWrappedText) {
    struct Case {
        const char* text;
        std::optional<std::string> bytes;
    };
    const Case cases[] = {
        {"", ""},
        {"TQ==", "M"},
        {"TQ", "M"},
        {"TWE=", "Ma"},
        {"TWFu", "Man"},
        {"TW\r\nFu\n", "Man"},
        {"T", std::nullopt},
        {"TWE*", std::nullopt},
        {"TQ==TQ==", std::nullopt},
        {"TQ===", std::nullopt},
        {"TWE==", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto decoded = decodeBase64(c.text);
        ASSERT_EQ(decoded.has_value(), c.bytes.has_value()) << c.text;
        if (decoded) {
            EXPECT_EQ(text(*decoded), *c.bytes) << c.text;
        }
    }
}

TEST(PublisherKey, ReadsTheRsaKeyOfTheSetting) {
    const auto key = parsePublisherKey(rsaKey);
    ASSERT_TRUE(key);
    ASSERT_EQ(key->modulus.size(), 256u);
    EXPECT_EQ(key->modulus.front(), 0xAA);
    EXPECT_EQ(key->modulus.back(), 0xA9);
    EXPECT_EQ(key->exponent, 65537u);
}

TEST(PublisherKey, RefusesWhatIsNoRsaKey) {
    const auto der = decodeBase64(rsaKey);
    ASSERT_TRUE(der);
    const std::string bytes = text(*der);
    std::string otherAlgorithm = bytes;
    otherAlgorithm[16] ^= 0x01; // the last byte of the algorithm's OID
    const struct {
        const char* what;
        std::string setting;
    } cases[] = {
        {"empty", ""},
        {"no base64", "not a key!"},
        {"an EC key", ecKey},
        {"cut short", base64(bytes.substr(0, bytes.size() - 10))},
        {"bytes after the key", base64(bytes + std::string("\0", 1))},
        {"another algorithm", base64(otherAlgorithm)},
    };
    ASSERT_TRUE(parsePublisherKey(base64(bytes))) << "the test's own encoding";
    for (const auto& c : cases)
        EXPECT_FALSE(parsePublisherKey(c.setting)) << c.what;
}

// DER of a SubjectPublicKeyInfo of an RSA key with this modulus (big-endian, as the
// INTEGER holds it, leading zeros included) and exponent 65537.
std::string rsaKeyInfo(const std::string& modulus) {
    const auto element = [](std::uint8_t tag, const std::string& content) {
        std::string out(1, static_cast<char>(tag));
        if (content.size() < 0x80) {
            out += static_cast<char>(content.size());
        } else {
            out += static_cast<char>(0x82);
            out += static_cast<char>(content.size() >> 8);
            out += static_cast<char>(content.size() & 0xFF);
        }
        return out + content;
    };
    const std::string algorithm =
        element(0x30, element(0x06, "\x2A\x86\x48\x86\xF7\x0D\x01\x01\x01") + std::string("\x05\x00", 2));
    const std::string rsaKey = element(0x30, element(0x02, modulus) + element(0x02, std::string("\x01\x00\x01", 3)));
    return element(0x30, algorithm + element(0x03, std::string(1, '\0') + rsaKey));
}

TEST(PublisherKey, AcceptsOnlyModuliOf1024To16384Bits) {
    // A modulus of this many bits: top bit set, as every RSA modulus of that size has it.
    const auto modulusOf = [](std::size_t bits) {
        std::string modulus((bits + 7) / 8, '\x5A');
        modulus[0] = static_cast<char>(0x80 >> ((8 - bits % 8) % 8));
        return std::string(1, '\0') + modulus; // the INTEGER's sign byte
    };
    const struct {
        const char* what;
        std::string modulus;
        bool accepted;
    } cases[] = {
        {"1016 bits, a byte short of the smallest", modulusOf(1016), false},
        {"1016 bits behind extra leading zeros", std::string(2, '\0') + modulusOf(1016), false},
        {"1024 bits", modulusOf(1024), true},
        {"16384 bits", modulusOf(16384), true},
        {"16392 bits", modulusOf(16392), false},
    };
    for (const auto& c : cases) {
        const auto key = parsePublisherKey(base64(rsaKeyInfo(c.modulus)));
        EXPECT_EQ(key.has_value(), c.accepted) << c.what;
        if (key) {
            EXPECT_EQ(key->modulus.size() * 8, c.modulus.size() * 8 - 8) << c.what;
            EXPECT_EQ(key->exponent, 65537u);
        }
    }
}

TEST(PublisherKey, TheSettingIsReadWholePastTheSettingsLimit) {
    testsupport::TempFolder folder;
    const std::string file =
        folder.write("Varnholt.ini", "[Settings]\r\nX=1\r\n[Update]\r\nServer=http://a\r\nPublicKey=" + rsaKey + "\r\n");
    ASSERT_GT(rsaKey.size(), 255u);
    EXPECT_EQ(PublisherKeyOf(file), rsaKey);
    EXPECT_EQ(PublisherKeyOf((folder.path() / "none.ini").string()), "");
}

TEST(PublisherKey, BlobIsALittleEndianRsa1SignatureKey) {
    const auto key = parsePublisherKey(rsaKey);
    ASSERT_TRUE(key);
    const auto blob = publicKeyBlob(*key);
    ASSERT_EQ(blob.size(), 20u + 256u);
    const std::vector<std::uint8_t> header(blob.begin(), blob.begin() + 20);
    const std::vector<std::uint8_t> expected = {0x06, 0x02, 0, 0, 0x00, 0x24, 0, 0, 'R', 'S', 'A', '1',
                                                0x00, 0x08, 0, 0, 0x01, 0x00, 0x01, 0x00};
    EXPECT_EQ(header, expected);
    EXPECT_EQ(blob[20], 0xA9);
    EXPECT_EQ(blob.back(), 0xAA);
    EXPECT_EQ(cryptoApiSignatureOrder("abc"), "cba");
}

} // namespace
