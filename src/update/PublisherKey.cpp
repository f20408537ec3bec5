#include "update/PublisherKey.h"

#include "settings/IniFile.h"

#include <algorithm>
#include <array>

namespace {

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// A reader of the few DER elements a SubjectPublicKeyInfo is made of.
class DerReader {
public:
    explicit DerReader(std::basic_string_view<std::uint8_t> bytes) : bytes_(bytes) {}

    // The content of the next element if it has this tag.
    std::optional<std::basic_string_view<std::uint8_t>> next(std::uint8_t tag) {
        if (bytes_.size() < 2 || bytes_[0] != tag)
            return std::nullopt;
        std::size_t length = bytes_[1];
        std::size_t header = 2;
        if (length & 0x80) {
            const std::size_t count = length & 0x7F;
            if (count == 0 || count > 3 || bytes_.size() < 2 + count)
                return std::nullopt;
            length = 0;
            for (std::size_t i = 0; i < count; ++i)
                length = length << 8 | bytes_[2 + i];
            header += count;
        }
        if (bytes_.size() - header < length)
            return std::nullopt;
        const auto content = bytes_.substr(header, length);
        bytes_.remove_prefix(header + length);
        return content;
    }
    bool atEnd() const { return bytes_.empty(); }

private:
    std::basic_string_view<std::uint8_t> bytes_;
};

constexpr std::uint8_t sequenceTag = 0x30, integerTag = 0x02, bitStringTag = 0x03, oidTag = 0x06;
// 1.2.840.113549.1.1.1, rsaEncryption.
constexpr std::array<std::uint8_t, 9> rsaEncryption = {0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x01, 0x01};

std::basic_string_view<std::uint8_t> withoutLeadingZeros(std::basic_string_view<std::uint8_t> number) {
    while (!number.empty() && number.front() == 0)
        number.remove_prefix(1);
    return number;
}

void appendLittleEndian32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

} // namespace

std::string PublisherKeyOf(const std::string& settingsFile) {
    return IniFile(settingsFile).readFullString("Update", "PublicKey", "");
}

std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    std::uint32_t bits = 0;
    int bitCount = 0, digits = 0, padding = 0;
    for (const char c : text) {
        if (c == '\r' || c == '\n' || c == ' ' || c == '\t')
            continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int value = base64Value(c);
        if (value < 0 || padding > 0)
            return std::nullopt;
        bits = bits << 6 | static_cast<std::uint32_t>(value);
        bitCount += 6;
        ++digits;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes.push_back(static_cast<std::uint8_t>(bits >> bitCount));
        }
    }
    if (digits % 4 == 1 || padding > 2 || (padding > 0 && (digits + padding) % 4 != 0))
        return std::nullopt;
    return bytes;
}

std::optional<RsaPublicKey> parsePublisherKey(std::string_view settingText) {
    const auto der = decodeBase64(settingText);
    if (!der)
        return std::nullopt;
    DerReader outer({der->data(), der->size()});
    const auto info = outer.next(sequenceTag);
    if (!info || !outer.atEnd())
        return std::nullopt;
    DerReader fields(*info);
    const auto algorithm = fields.next(sequenceTag);
    const auto keyBits = fields.next(bitStringTag);
    if (!algorithm || !keyBits || !fields.atEnd() || keyBits->empty() || keyBits->front() != 0)
        return std::nullopt;
    const auto oid = DerReader(*algorithm).next(oidTag);
    if (!oid || !std::equal(oid->begin(), oid->end(), rsaEncryption.begin(), rsaEncryption.end()))
        return std::nullopt;

    DerReader keyOuter(keyBits->substr(1));
    const auto rsaKey = keyOuter.next(sequenceTag);
    if (!rsaKey || !keyOuter.atEnd())
        return std::nullopt;
    DerReader numbers(*rsaKey);
    const auto modulus = numbers.next(integerTag);
    const auto exponent = numbers.next(integerTag);
    if (!modulus || !exponent || !numbers.atEnd())
        return std::nullopt;
    const auto n = withoutLeadingZeros(*modulus);
    const auto e = withoutLeadingZeros(*exponent);
    if (n.size() < 128 || n.size() > 2048 || e.empty() || e.size() > 4)
        return std::nullopt;
    RsaPublicKey key;
    key.modulus.assign(n.begin(), n.end());
    for (const std::uint8_t byte : e)
        key.exponent = key.exponent << 8 | byte;
    return key;
}

std::vector<std::uint8_t> publicKeyBlob(const RsaPublicKey& key) {
    constexpr std::uint8_t publicKeyBlobType = 0x06, blobVersion = 0x02;
    constexpr std::uint32_t rsaSignAlgorithm = 0x2400; // CALG_RSA_SIGN
    constexpr std::uint32_t rsa1Magic = 0x31415352;    // "RSA1"
    std::vector<std::uint8_t> blob = {publicKeyBlobType, blobVersion, 0, 0};
    appendLittleEndian32(blob, rsaSignAlgorithm);
    appendLittleEndian32(blob, rsa1Magic);
    appendLittleEndian32(blob, static_cast<std::uint32_t>(key.modulus.size() * 8));
    appendLittleEndian32(blob, key.exponent);
    blob.insert(blob.end(), key.modulus.rbegin(), key.modulus.rend());
    return blob;
}

std::string cryptoApiSignatureOrder(std::string_view signature) {
    return std::string(signature.rbegin(), signature.rend());
}
