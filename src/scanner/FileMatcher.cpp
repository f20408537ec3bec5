/*
 * Tries one file of the walk against the signature arrays and gives back at most one match.
 * IsOutsideWalkMatching sorts files out before any lookup, and match then runs from the lookups by
 * name to the pattern search. The matcher holds a reference to the arrays and its own upper-cased
 * copy of the masks, so the arrays must outlive it and readMasks must run again after they change.
 * Whatever needs the system or the results tree goes through FileMatchChecks.
 */
#include "scanner/FileMatcher.h"

#include "components/PathParts.h"
#include "findings/FindingText.h"
#include "scanner/CookieKey.h"
#include "scanner/ExecutableExtensions.h"
#include "scanner/LocaleCase.h"
#include "scanner/MaskMatch.h"
#include "signatures/ChecksumMatches.h"
#include "signatures/SignatureKey.h"
#include "signatures/SignatureLookup.h"

namespace {

Match fileMatch(const std::string& path, std::string text, std::string_view threat) {
    return Match{MatchKind::File, IgnoreKind::File, path, std::move(text), std::string(threat)};
}

// The digest of no data is what every unreadable or empty file gives; it never
// stands for a signature.
bool isSignatureChecksum(const std::string& checksum) {
    return !checksum.empty() && !equalIgnoringAsciiCase(checksum, "d41d8cd98f00b204e9800998ecf8427e");
}

template <class Record>
const Record* find(const std::vector<Record>& records, std::string_view Record::*key, std::string_view wanted) {
    const int index = findSignature(records, key, wanted);
    return index < 0 ? nullptr : &records[static_cast<std::size_t>(index)];
}

} // namespace

bool IsOutsideWalkMatching(const std::string& path, bool skipNonExecutables, const std::string& programFolder) {
    if (skipNonExecutables && !IsExecutableExtension(UpperExtensionOf(path)))
        return true;
    const auto slash = path.rfind('\\');
    const std::string folder = upperAscii(slash == std::string::npos ? std::string() : path.substr(0, slash + 1));
    return folder.starts_with(upperAscii(programFolder + "Quarantine\\"));
}

FileMatcher::FileMatcher(const SignatureArrays& signatures) : signatures_(signatures) { readMasks(); }

void FileMatcher::readMasks() {
    // Masks and records share their index: firstMatchingWildcard finds a mask here and returns the
    // record at the same position in SpywareWildcards. The list is therefore rebuilt whole and in
    // the same order.
    upperCasedMasks_.clear();
    upperCasedMasks_.reserve(signatures_.SpywareWildcards.size());
    for (const TSpywareWildcards& wildcard : signatures_.SpywareWildcards)
        upperCasedMasks_.push_back(LocaleUpperCase(wildcard.Mask));
}

const TSpywareWildcards* FileMatcher::firstMatchingWildcard(const std::string& fileName) const {
    const std::string name = LocaleUpperCase(fileName);
    for (std::size_t i = 0; i < upperCasedMasks_.size(); ++i)
        if (MatchesUpperCasedMask(name, upperCasedMasks_[i]))
            return &signatures_.SpywareWildcards[i];
    return nullptr;
}

std::optional<Match> FileMatcher::match(const std::string& path, const std::string& checksum,
                                        const FileMatchSettings& settings, FileMatchChecks& checks) const {
    const std::string name = fileNamePart(path);

    if (const auto* file = find(signatures_.SpywareFiles, &TSpywareFile::FileName, name)) {
        // With reportAllSuspicious the name alone makes a candidate. Without it the record must
        // carry an MD5 that matches, so a record with an empty MD5 reports nothing.
        bool candidate = settings.reportAllSuspicious || (!file->MD5.empty() && ChecksumMatches(checksum, file->MD5));
        if (candidate && checks.isNamedByFinding(upperAscii(path)))
            candidate = false;
        // Asked last, so the file's attributes and version information are only looked at for a
        // candidate that is still standing.
        if (candidate && checks.isForeignFile(path))
            return fileMatch(path, fileFindingText(path), file->ThreatName);
        // A known file name ends the chain even when its match was rejected; the cookie, checksum,
        // mask and virus steps are not tried for it.
        return std::nullopt;
    }
    checks.processMessages();

    if (const auto* cookie = find(signatures_.SpywareCookieNames, &TSpywareCookieNames::CookieName, CookieKey(name)))
        return fileMatch(path, cookieFindingText(path), cookie->ThreatName);
    checks.processMessages();

    // Worked out once for both checksum lookups, the spyware one below and the virus one further
    // down.
    const bool checksumUsable = isSignatureChecksum(checksum);
    if (const auto* md5 = checksumUsable ? find(signatures_.SpywareMD5s, &TSpywareMD5::MD5, checksum) : nullptr)
        return fileMatch(path, fileFindingText(path), md5->ThreatName);
    checks.processMessages();

    // A mask judges the name only, so its hits count just when all suspicious items are wanted; no
    // checksum is compared.
    if (settings.reportAllSuspicious)
        if (const TSpywareWildcards* wildcard = firstMatchingWildcard(name))
            return fileMatch(path, fileFindingText(path), wildcard->ThreatName);

    if (!settings.virusScanner)
        return std::nullopt;
    if (const auto* virus = checksumUsable ? find(signatures_.VirusIDs, &TVirusID::Checksum, checksum) : nullptr)
        return fileMatch(path, infectedFileFindingText(path, virus->VirusName), "Virus");
    checks.processMessages();
    // Reached only when no earlier step returned, so a file already settled by name, cookie key or
    // checksum is not searched for patterns.
    if (const auto virusName = checks.virusPatternHit(path))
        return fileMatch(path, infectedFileFindingText(path, *virusName), "Virus");
    return std::nullopt;
}
