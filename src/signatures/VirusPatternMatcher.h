#pragma once
// The multi-pattern automaton over the nibbles of a file: a trie of the literal runs
// of all patterns with failure and output links. Its shallow nodes form a full
// transition table, one step per nibble; its deep nodes, where a large pattern set has
// millions of nodes with one child each, keep their children and follow the failure
// link when none fits. Built once, then read-only, so any number of threads may scan
// with it at once; the per-file state lives in PatternScan.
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
    // Nodes of the trie up to this number (the shallowest ones) get a full row of 16
    // transitions: 64 MiB of table. Deeper nodes, nearly all with one child in a large
    // pattern set, keep their children and a failure link.
    static constexpr std::uint32_t DefaultDenseNodes = 1u << 20;

    VirusPatternMatcher();

    // Discards what was compiled before; patterns[k] gets the pattern index k + 1.
    // Empty and malformed patterns take their index and never match. `denseNodes`
    // bounds the nodes with a full transition row (the root always has one).
    void compile(const std::vector<std::string>& patterns, std::uint32_t denseNodes = DefaultDenseNodes);

    bool empty() const { return segments_.empty(); }

    // The bytes the compiled automaton holds.
    std::size_t memoryBytes() const;

private:
    friend class PatternScan;

    // A transition entry: (node << 1) | (the node reports anything).
    using Entry = std::uint32_t;
    static constexpr Entry RootEntry = 0;
    static constexpr std::uint8_t ReportsAnything = 1;
    static constexpr std::uint8_t ReportsFirst = 2; // a first segment ends here or on the output chain

    // The entry after reading `nibble` in the node of `entry`.
    Entry step(Entry entry, unsigned nibble) const {
        const std::uint32_t node = entry >> 1;
        if (node < denseCount_)
            return dense_[(static_cast<std::size_t>(node) << 4) | nibble];
        return sparseStep(node, nibble);
    }
    Entry sparseStep(std::uint32_t node, unsigned nibble) const;
    Entry entryOf(std::uint32_t node) const { return (node << 1) | (flags_[node] & ReportsAnything); }
    bool hasHolder(std::uint32_t node) const { return holderStart_[node] != holderStart_[node + 1]; }

    void link(std::uint32_t denseCount);
    void buildGramFilter(const std::vector<const std::vector<std::uint8_t>*>& firstRuns);

    // Nodes are numbered breadth first, so the dense nodes are the shallowest and the
    // children of every node lie side by side.
    std::uint32_t denseCount_ = 0;
    std::vector<Entry> dense_;               // denseCount_ rows of 16
    std::vector<std::uint32_t> childStart_;  // children of n: childStart_[n] .. childStart_[n + 1]
    std::vector<std::uint8_t> nibble_;       // the nibble leading into each node
    std::vector<std::uint32_t> failure_;
    std::vector<std::int32_t> output_;       // nearest node on the failure chain with segments, or -1
    std::vector<std::uint8_t> flags_;
    std::vector<std::uint32_t> holderStart_; // segments ending at n: holderSegments_[holderStart_[n] ..]
    std::vector<int> holderSegments_;        // per node, the segment added last first
    std::vector<PatternSegment> segments_;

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
