/*
 * Reads the text of a release manifest into numbers and a table of files, and compares downloaded
 * bytes with an entry of that table. Parsing is all or nothing: a malformed known line drops the
 * whole manifest, so a caller never holds a half-filled one. The parser looks at form alone, and
 * checking the signature is left to its caller.
 */
#include "update/ReleaseManifest.h"

#include "components/TextLines.h"
#include "update/Sha256.h"

#include <climits>

namespace {

constexpr std::string_view title = "Varnholt release manifest";

// Decimal digits only, no sign, at most `limit`.
std::optional<std::uint64_t> wholeNumber(std::string_view text, std::uint64_t limit) {
    // Nineteen digits are at most 9999999999999999999, which still fits 64 bits, so the sum below
    // cannot wrap before it is compared with the limit. Leading zeros count towards the nineteen.
    if (text.empty() || text.size() > 19)
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > limit)
        return std::nullopt;
    return value;
}

// Capitals are refused because the hash is later compared as text with the lower-case digits of
// sha256Hex.
bool isSha256Hex(std::string_view text) {
    if (text.size() != 64)
        return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// "path,size,sha256"
bool addFile(ReleaseManifest& manifest, std::string_view value) {
    const std::size_t firstComma = value.find(',');
    // The path ends at the first comma and so cannot contain one. Anything after the second comma
    // belongs to the hash, where a further comma fails the digit check.
    const std::size_t secondComma = value.find(',', firstComma == std::string_view::npos ? 0 : firstComma + 1);
    if (firstComma == std::string_view::npos || secondComma == std::string_view::npos)
        return false;
    const std::string_view path = value.substr(0, firstComma);
    const auto size = wholeNumber(value.substr(firstComma + 1, secondComma - firstComma - 1), UINT64_MAX / 10);
    const std::string_view hash = value.substr(secondComma + 1);
    if (path.size() < 2 || path.front() != '/' || !size || !isSha256Hex(hash))
        return false;
    // emplace keeps an existing entry and reports false, so a path listed twice refuses the
    // manifest instead of one line winning silently.
    return manifest.files.emplace(std::string(path), ManifestFile{*size, std::string(hash)}).second;
}

} // namespace

const ManifestFile* ReleaseManifest::file(std::string_view sitePath) const {
    // The map's transparent comparison finds a string_view without building a string. The pointer
    // returned is good only while the manifest lives and its files stay unchanged.
    const auto found = files.find(sitePath);
    return found == files.end() ? nullptr : &found->second;
}

std::optional<ReleaseManifest> parseReleaseManifest(std::string_view text) {
    if (text.size() > manifestMaximumBytes)
        return std::nullopt;
    TextLineReader lines(text);
    std::string_view line;
    if (!lines.next(line) || line != title)
        return std::nullopt;
    ReleaseManifest manifest;
    bool haveRelease = false, haveSerial = false;
    while (lines.next(line)) {
        if (line.empty())
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return std::nullopt;
        const std::string_view key = line.substr(0, equals);
        // Only the first equals sign divides the line, so a value may contain others.
        const std::string_view value = line.substr(equals + 1);
        if (key == "Release" || key == "DatabaseSerial") {
            // Both numbers share this branch; the reference picks the flag of the key at hand, and
            // a flag already set means a repeated line.
            bool& seen = key == "Release" ? haveRelease : haveSerial;
            const auto number = wholeNumber(value, INT_MAX);
            if (seen || !number)
                return std::nullopt;
            seen = true;
            (key == "Release" ? manifest.release : manifest.databaseSerial) = static_cast<int>(*number);
        } else if (key == "File") {
            if (!addFile(manifest, value))
                return std::nullopt;
        }
    }
    // Zero is a permitted number, so a missing line could not be told from the defaults without
    // these flags.
    if (!haveRelease || !haveSerial)
        return std::nullopt;
    return manifest;
}

bool matchesManifestFile(const ManifestFile& entry, std::string_view bytes) {
    // The size is compared first, which spares hashing bytes of the wrong length.
    return bytes.size() == entry.size && sha256Hex(bytes) == entry.sha256;
}
