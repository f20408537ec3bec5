#pragma once
// What one file of a full or custom scan's walk is tried against, in a fixed order:
// its name among the file signatures, its cookie key, its checksum among the spyware
// checksums, the wildcard masks, the virus checksums and the virus patterns. The
// first signature found ends the chain, whether or not its match is then confirmed.
#include <optional>
#include <string>
#include <vector>

#include "scanner/ScanCounters.h"
#include "signatures/SignatureArrays.h"

// The two settings the chain reads; the driver reads them from the Settings page at
// the moment each file is tried.
struct FileMatchSettings {
    bool reportAllSuspicious = false;  // "Report all suspicious items and filenames ..."
    bool virusScanner = false;         // "Enable virus scanner"
};

// The checks of the chain that need the operating system or the results tree.
class FileMatchChecks {
public:
    virtual ~FileMatchChecks() = default;
    // Neither system-attributed nor carrying the version information of Microsoft.
    virtual bool isForeignFile(const std::string& path) = 0;
    // True when a finding already in the results tree names this path (for example
    // the process finding of the same executable).
    virtual bool isNamedByFinding(const std::string& upperCasedPath) = 0;
    // The virus name when a virus pattern occurs in the executable image at path.
    virtual std::optional<std::string> virusPatternHit(const std::string& path) = 0;
    // Keeps the window responsive between the steps of the chain.
    virtual void processMessages() = 0;
};

class FileMatcher {
public:
    explicit FileMatcher(const SignatureArrays& signatures);

    // Takes the wildcard masks anew; the arrays are filled after the scan's objects are
    // made, so every scan calls it before it starts.
    void readMasks();

    // The match for the file at path with the given checksum, if the chain gives one;
    // the caller records it (ignore list "Files").
    std::optional<Match> match(const std::string& path, const std::string& checksum,
                               const FileMatchSettings& settings, FileMatchChecks& checks) const;

    // The first wildcard signature, in database order, whose mask matches the file
    // name; shared with the process phase.
    const TSpywareWildcards* firstMatchingWildcard(const std::string& fileName) const;

private:
    const SignatureArrays& signatures_;
    // The masks upper-cased once, by the locale's rules, in database order.
    std::vector<std::string> upperCasedMasks_;
};

// Steps before any lookup: a file skipped by "Skip non-executable files", or a file
// inside the program's quarantine (programFolder ends with a backslash).
bool IsOutsideWalkMatching(const std::string& path, bool skipNonExecutables, const std::string& programFolder);
