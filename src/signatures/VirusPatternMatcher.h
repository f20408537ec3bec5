#pragma once
// The multi-pattern automaton over the nibbles of a file: a trie of the literal runs
// of all patterns with failure and output links, turned into a full transition table
// so that a scan does one table step per nibble. Built once, then read-only; the
// per-file state lives in PatternScan.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One literal run of a pattern and its distance to the run before it.
struct PatternSegment {
    int patternIndex;        // 1-based, the line of the pattern file
    bool first;
    bool last;
    std::uint64_t gap;       // nibbles between the previous run's end and this run's start
    bool minimumGap;         // the gap is a least distance, not an exact one
    int previous;            // index of the previous segment of the pattern, -1 for the first
    std::uint32_t runLength; // nibbles
    // How the next segment of the pattern looks back at this one's hit positions:
    // only the earliest hit matters to a minimum gap; an exact gap reaches back
    // exactly nextReach nibbles from the end of the next run.
    bool nextUsesMinimum = false;
    std::uint64_t nextReach = 0;
};

class VirusPatternMatcher {
public:
    VirusPatternMatcher();

    // Discards what was compiled before; patterns[k] gets the pattern index k + 1.
    // Empty and malformed patterns take their index and never match.
    void compile(const std::vector<std::string>& patterns);

    bool empty() const { return segments_.empty(); }

private:
    friend class PatternScan;

    struct Node {
        std::uint32_t depth = 0;
        int failure = 0;
        int output = -1;           // nearest node on the failure chain with segments
        std::uint32_t holderBegin = 0; // range in holderSegments_; empty when no run ends here
        std::uint32_t holderEnd = 0;
        bool reportsFirst = false; // a first segment ends here or on the output chain
    };

    void linkTrie(std::vector<int>& children);
    void buildGramFilter(const std::vector<const std::vector<std::uint8_t>*>& firstRuns);
    bool hasHolder(int node) const { return nodes_[static_cast<std::size_t>(node)].holderBegin != nodes_[static_cast<std::size_t>(node)].holderEnd; }

    std::vector<Node> nodes_;
    // transitions_[node * 16 + nibble] = (next node << 1) | (next node reports anything)
    std::vector<std::uint32_t> transitions_;
    std::vector<PatternSegment> segments_;
    std::vector<int> holderSegments_; // per node, the segment added last first

    // When every first run is at least this long, each one holds five whole bytes at
    // either nibble alignment, so one of its two leading 4-byte grams lies at an even
    // byte offset of the file. A scan then tests only every second byte against the
    // grams and steps through the automaton only from the first place where some
    // first run really occurs.
    static constexpr std::uint32_t MinFilteredRun = 11;
    static constexpr std::uint32_t GramMultiplier = 0x9E3779B1u;
    static constexpr std::uint32_t GramSlotMultiplier = 0x85EBCA77u;
    bool useGramFilter_ = false;
    std::uint32_t longestFirstRun_ = 0;
    std::vector<std::uint64_t> gramBits_;
    unsigned gramShift_ = 32;
    // The grams themselves, to confirm a set bit before stepping: an open-addressing
    // table with 0 for a free slot (the gram 0 is kept apart).
    std::vector<std::uint32_t> gramSlots_;
    unsigned gramSlotShift_ = 32;
    bool hasZeroGram_ = false;
    bool hasGram(std::uint32_t gram) const;
};
