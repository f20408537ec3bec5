#pragma once
// One scan of one file's bytes through a VirusPatternMatcher. Bytes come in pieces of
// any size; the result is the pattern index reported last over the whole stream.
//
// Nibble positions count from 1, high nibble of each byte first. At each position the
// runs ending there are reported deepest first, then along the output links; within
// one run the segment added last comes first. A first segment is always eligible, any
// other one when its previous segment has a hit exactly (or, after "*", at least) its
// gap before the start of its run; an eligible last segment reports its pattern, any
// other eligible segment records a hit. So the pattern completing at the highest
// position wins, and at one position the last report does.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "signatures/VirusPatternMatcher.h"

class PatternScan {
public:
    explicit PatternScan(const VirusPatternMatcher& matcher);

    void feed(const std::uint8_t* data, std::size_t size);
    // The pattern index reported last, or -1 when none was.
    int finish();
    // Ready for the next file.
    void reset();

private:
    struct HitList {
        std::vector<std::uint64_t> positions; // ascending
        std::size_t head = 0;                 // positions before it can no longer be asked for
    };

    void scanFiltered(bool final);
    std::size_t windowStart(std::size_t byteIndex) const;
    bool firstRunEndsWithin(std::size_t startNibble) const;
    void startExact(std::size_t nibbleIndex);
    void stepExact(const std::uint8_t* data, std::size_t size);
    void stepNibble(unsigned nibble);
    void report(std::uint32_t node);
    bool eligible(const PatternSegment& segment, std::uint64_t position);
    void addHit(int segmentIndex, const PatternSegment& segment, std::uint64_t position);

    const VirusPatternMatcher& matcher_;
    int result_ = -1;
    bool exact_ = false;

    // Filtered mode: bytes not yet looked at, from absolute offset pendingBase_.
    std::vector<std::uint8_t> pending_;
    std::uint64_t pendingBase_ = 0;
    std::size_t cursor_ = 0;

    // Exact mode.
    std::uint32_t state_ = 0;     // transition entry of the current node
    std::uint64_t position_ = 0;  // nibbles consumed so far
    std::vector<HitList> hits_;   // per segment, sized on first use
    std::vector<int> touched_;    // segments with hits, cleared by reset()
};
