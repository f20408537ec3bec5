/*
 * Matches one running process against the process signatures, then the file signatures, then the
 * wildcard masks of the FileMatcher it is given. The first array that knows the executable's name
 * decides alone, whether or not its record is then confirmed. Checksums and folder expansion come
 * from the caller through ProcessMatchChecks.
 */
#include "scanner/ProcessMatch.h"

#include "components/PathParts.h"
#include "findings/FindingText.h"
#include "signatures/ChecksumMatches.h"
#include "signatures/SignatureKey.h"
#include "signatures/SignatureLookup.h"

namespace {

Match processMatch(const RunningProcess& process, std::string_view threat) {
    return Match{MatchKind::Process, IgnoreKind::Process, process.path,
                 processFindingText(process.processId, process.path), std::string(threat)};
}

} // namespace

std::optional<Match> MatchRunningProcess(const RunningProcess& process, const SignatureArrays& signatures,
                                         const FileMatcher& wildcards, bool reportAllSuspicious,
                                         const ProcessMatchChecks& checks) {
    const std::string name = fileNamePart(process.path);
    // The folder without its trailing backslash, as signature folders are written.
    std::string folder = folderPart(process.path);
    // A path without a folder leaves this empty, and pop_back on an empty string is undefined.
    if (!folder.empty())
        folder.pop_back();

    std::optional<std::string> checksum;
    // A record without an MD5 is accepted here, unlike in FileMatcher::match. The checksum is
    // computed only when a record first needs it.
    auto checksumMatches = [&](std::string_view signatureMD5) {
        if (signatureMD5.empty())
            return true;
        if (!checksum)
            checksum = checks.checksumOf(process.path);
        return ChecksumMatches(*checksum, signatureMD5);
    };

    const int processIndex = findSignature(signatures.SpywareProcesses, &TSpywareProcesses::ProcessName, name);
    if (processIndex >= 0) {
        const TSpywareProcesses& record = signatures.SpywareProcesses[static_cast<std::size_t>(processIndex)];
        if (checksumMatches(record.MD5))
            return processMatch(process, record.ThreatName);
        // A process name whose checksum differs ends the search; the file signatures and masks are
        // not asked.
        return std::nullopt;
    }

    const int fileIndex = findSignature(signatures.SpywareFiles, &TSpywareFile::FileName, name);
    if (fileIndex >= 0) {
        const TSpywareFile& record = signatures.SpywareFiles[static_cast<std::size_t>(fileIndex)];
        // Both sides are upper-cased, so a signature folder C:\Foo fits a process in c:\foo. The
        // folder is compared first, which spares the checksum when it differs.
        if (upperAscii(checks.expandForFirstProfile(std::string(record.Folder))) == upperAscii(folder) &&
            checksumMatches(record.MD5))
            return processMatch(process, record.ThreatName);
        return std::nullopt;
    }

    if (reportAllSuspicious)
        if (const TSpywareWildcards* wildcard = wildcards.firstMatchingWildcard(name))
            return processMatch(process, wildcard->ThreatName);
    return std::nullopt;
}
