#pragma once
// One read of a walked file for everything the matching chain wants of its content: the
// MD5 checksum and, when the virus scanner is on, the virus pattern scan. Each file is
// opened once, its size taken once and read once in large blocks; under Wine every
// open, mapping and view is a round trip to the server, which costs more than hashing
// a small file. Each reader has scan state of its own: one per thread.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "signatures/PatternScan.h"
#include "signatures/VirusPatterns.h"

struct WalkedFileContent {
    // As FileChecksum gives it: the digest of no data for a file that cannot be opened
    // and for an empty one, the empty text when reading fails on the way.
    std::string checksum;
    // As ScanFileForViruses gives it: a pattern index, NoVirusPattern,
    // NotAnExecutableImage or FileUnreadable; NotAnExecutableImage when not asked for.
    int virusPattern = 0;
};

class WalkedFileReader {
public:
    explicit WalkedFileReader(const VirusPatterns& patterns);

    // With cancelled given, a read that sees it set gives up between two blocks (its
    // result is then of no use).
    WalkedFileContent read(const std::string& path, bool scanForViruses,
                           const std::atomic<bool>* cancelled = nullptr);

private:
    const VirusPatterns& patterns_;
    PatternScan scan_;
    std::vector<std::uint8_t> block_;
};
