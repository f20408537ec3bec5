#include "signatures/VirusPatternMatcher.h"

#include <algorithm>
#include <bit>

#include "signatures/PatternSyntax.h"

namespace {

constexpr std::uint32_t Root = 0;
constexpr std::uint32_t NoNode = 0xFFFFFFFFu;

// The trie while patterns are added: per node its first child, next sibling and the
// nibble leading into it, numbered in the order the nodes were made.
struct GrowingTrie {
    std::vector<std::uint32_t> firstChild{NoNode};
    std::vector<std::uint32_t> nextSibling{NoNode};
    std::vector<std::uint8_t> nibble{0};

    // Follows and extends the trie from the root along the run; returns its end node.
    std::uint32_t insert(const std::vector<std::uint8_t>& run) {
        std::uint32_t node = Root;
        for (const std::uint8_t value : run) {
            std::uint32_t child = firstChild[node];
            while (child != NoNode && nibble[child] != value)
                child = nextSibling[child];
            if (child == NoNode) {
                child = static_cast<std::uint32_t>(nibble.size());
                firstChild.push_back(NoNode);
                nextSibling.push_back(firstChild[node]);
                nibble.push_back(value);
                firstChild[node] = child;
            }
            node = child;
        }
        return node;
    }
};

// The bytes of four nibble pairs from firstNibble on, first byte lowest.
std::uint32_t gramOf(const std::vector<std::uint8_t>& nibbles, std::size_t firstNibble) {
    std::uint32_t gram = 0;
    for (std::size_t b = 0; b < 4; ++b) {
        const std::uint32_t byte = (static_cast<std::uint32_t>(nibbles[firstNibble + 2 * b]) << 4) |
                                   nibbles[firstNibble + 2 * b + 1];
        gram |= byte << (8 * b);
    }
    return gram;
}

template <class T>
std::size_t bytesOf(const std::vector<T>& v) {
    return v.capacity() * sizeof(T);
}

} // namespace

VirusPatternMatcher::VirusPatternMatcher() { compile({}); }

void VirusPatternMatcher::compile(const std::vector<std::string>& patterns, std::uint32_t denseNodes) {
    segments_.clear();
    GrowingTrie trie;
    std::vector<std::uint32_t> segmentEnds;
    std::vector<std::vector<std::uint8_t>> firstRuns;

    for (std::size_t k = 0; k < patterns.size(); ++k) {
        ParsedPattern parsed = parseVirusPattern(patterns[k]);
        int previous = -1;
        for (std::size_t s = 0; s < parsed.segments.size(); ++s) {
            const PatternSegmentText& text = parsed.segments[s];
            segmentEnds.push_back(trie.insert(text.nibbles));
            PatternSegment segment{};
            segment.patternIndex = static_cast<int>(k + 1);
            segment.first = s == 0;
            segment.last = s + 1 == parsed.segments.size();
            segment.gap = text.gapNibbles;
            segment.minimumGap = text.minimumGap;
            segment.previous = previous;
            segment.runLength = static_cast<std::uint32_t>(text.nibbles.size());
            const int index = static_cast<int>(segments_.size());
            if (previous >= 0) {
                PatternSegment& before = segments_[static_cast<std::size_t>(previous)];
                before.nextUsesMinimum = segment.minimumGap;
                before.nextReach = segment.runLength + segment.gap;
            }
            segments_.push_back(segment);
            previous = index;
        }
        if (!parsed.segments.empty())
            firstRuns.push_back(std::move(parsed.segments.front().nibbles));
    }

    // Breadth-first numbering: the children of each node get consecutive numbers.
    const std::uint32_t count = static_cast<std::uint32_t>(trie.nibble.size());
    std::vector<std::uint32_t> order;
    order.reserve(count);
    order.push_back(Root);
    childStart_.assign(static_cast<std::size_t>(count) + 1, count);
    for (std::uint32_t head = 0; head < order.size(); ++head) {
        childStart_[head] = static_cast<std::uint32_t>(order.size());
        for (std::uint32_t child = trie.firstChild[order[head]]; child != NoNode; child = trie.nextSibling[child])
            order.push_back(child);
    }
    nibble_.resize(count);
    std::vector<std::uint32_t> numberOf(count);
    for (std::uint32_t n = 0; n < count; ++n) {
        nibble_[n] = trie.nibble[order[n]];
        numberOf[order[n]] = n;
    }
    trie = GrowingTrie();
    order = std::vector<std::uint32_t>();

    // Holder lists: per end node, the segment added last first.
    holderStart_.assign(static_cast<std::size_t>(count) + 1, 0);
    for (std::uint32_t& end : segmentEnds) {
        end = numberOf[end];
        ++holderStart_[end + 1];
    }
    for (std::uint32_t n = 0; n < count; ++n)
        holderStart_[n + 1] += holderStart_[n];
    std::vector<std::uint32_t> fill(holderStart_.begin(), holderStart_.end() - 1);
    holderSegments_.resize(segmentEnds.size());
    for (std::size_t s = segmentEnds.size(); s-- > 0;)
        holderSegments_[fill[segmentEnds[s]]++] = static_cast<int>(s);

    link(std::max<std::uint32_t>(1, std::min(denseNodes, count)));
    std::vector<const std::vector<std::uint8_t>*> runs;
    for (const auto& run : firstRuns)
        runs.push_back(&run);
    buildGramFilter(runs);
}

// Breadth first from the root: each node's failure link is the node of its longest
// proper suffix in the trie, its output link the nearest node with segments on the
// failure chain. A dense node's missing children become the transition of its failure
// node, so its row answers every nibble in one step.
void VirusPatternMatcher::link(std::uint32_t denseCount) {
    const std::uint32_t count = static_cast<std::uint32_t>(nibble_.size());
    denseCount_ = denseCount;
    failure_.assign(count, Root);
    output_.assign(count, -1);
    flags_.assign(count, 0);
    dense_.assign(static_cast<std::size_t>(denseCount) * 16, RootEntry);
    for (std::uint32_t node = 0; node < count; ++node) {
        for (std::uint32_t child = childStart_[node]; child < childStart_[node + 1]; ++child) {
            const std::uint32_t fail = node == Root ? Root : step(entryOf(failure_[node]), nibble_[child]) >> 1;
            failure_[child] = fail;
            output_[child] = hasHolder(fail) ? static_cast<std::int32_t>(fail) : output_[fail];
            bool first = false;
            for (std::uint32_t h = holderStart_[child]; h < holderStart_[child + 1]; ++h)
                first = first || segments_[static_cast<std::size_t>(holderSegments_[h])].first;
            if (output_[child] >= 0 && (flags_[static_cast<std::size_t>(output_[child])] & ReportsFirst))
                first = true;
            flags_[child] = static_cast<std::uint8_t>(((hasHolder(child) || output_[child] >= 0) ? ReportsAnything : 0) |
                                                      (first ? ReportsFirst : 0));
        }
        if (node >= denseCount)
            continue;
        Entry* const row = &dense_[static_cast<std::size_t>(node) << 4];
        if (node != Root)
            std::copy_n(&dense_[static_cast<std::size_t>(failure_[node]) << 4], 16, row);
        for (std::uint32_t child = childStart_[node]; child < childStart_[node + 1]; ++child)
            row[nibble_[child]] = entryOf(child);
    }
}

VirusPatternMatcher::Entry VirusPatternMatcher::sparseStep(std::uint32_t node, unsigned nibble) const {
    for (;;) {
        for (std::uint32_t child = childStart_[node]; child < childStart_[node + 1]; ++child)
            if (nibble_[child] == nibble)
                return entryOf(child);
        node = failure_[node];
        if (node < denseCount_)
            return dense_[(static_cast<std::size_t>(node) << 4) | nibble];
    }
}

std::size_t VirusPatternMatcher::memoryBytes() const {
    return bytesOf(dense_) + bytesOf(childStart_) + bytesOf(nibble_) + bytesOf(failure_) + bytesOf(output_) +
           bytesOf(flags_) + bytesOf(holderStart_) + bytesOf(holderSegments_) + bytesOf(segments_) +
           bytesOf(gramBits_) + bytesOf(gramSlots_);
}

// A first run that starts in a high nibble holds whole bytes from its nibble 0 on, one
// that starts in a low nibble from its nibble 1 on; the grams of the first and the
// second of those bytes are entered for both.
void VirusPatternMatcher::buildGramFilter(const std::vector<const std::vector<std::uint8_t>*>& firstRuns) {
    longestFirstRun_ = 0;
    useGramFilter_ = !firstRuns.empty();
    for (const auto* run : firstRuns) {
        useGramFilter_ = useGramFilter_ && run->size() >= MinFilteredRun;
        longestFirstRun_ = std::max(longestFirstRun_, static_cast<std::uint32_t>(run->size()));
    }
    gramBits_.clear();
    gramSlots_.clear();
    hasZeroGram_ = false;
    if (!useGramFilter_)
        return;
    // Some 32 table bits per gram keep false hits to about one test in a hundred and
    // the table within the processor's second-level cache.
    const std::size_t gramCount = 4 * firstRuns.size();
    const std::uint64_t wanted = std::clamp<std::uint64_t>(std::bit_ceil(gramCount * 32u), 1u << 16, 1u << 23);
    gramShift_ = 32 - static_cast<unsigned>(std::countr_zero(wanted));
    gramBits_.assign(static_cast<std::size_t>(wanted / 64), 0);
    const std::uint64_t slots = std::bit_ceil(gramCount * 4u);
    gramSlotShift_ = 32 - static_cast<unsigned>(std::countr_zero(slots));
    gramSlots_.assign(static_cast<std::size_t>(slots), 0);
    for (const auto* run : firstRuns)
        for (const std::size_t offset : {0u, 1u, 2u, 3u}) {
            const std::uint32_t gram = gramOf(*run, offset);
            const std::uint32_t slot = (gram * GramMultiplier) >> gramShift_;
            gramBits_[slot >> 6] |= std::uint64_t{1} << (slot & 63);
            if (gram == 0) {
                hasZeroGram_ = true;
                continue;
            }
            const std::size_t mask = gramSlots_.size() - 1;
            std::size_t at = (gram * GramSlotMultiplier) >> gramSlotShift_;
            while (gramSlots_[at] != 0 && gramSlots_[at] != gram)
                at = (at + 1) & mask;
            gramSlots_[at] = gram;
        }
}

bool VirusPatternMatcher::hasGram(std::uint32_t gram) const {
    if (gram == 0)
        return hasZeroGram_;
    const std::size_t mask = gramSlots_.size() - 1;
    for (std::size_t at = (gram * GramSlotMultiplier) >> gramSlotShift_;; at = (at + 1) & mask) {
        if (gramSlots_[at] == gram)
            return true;
        if (gramSlots_[at] == 0)
            return false;
    }
}
