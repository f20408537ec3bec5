#include "signatures/VirusPatternMatcher.h"

#include <algorithm>
#include <bit>

#include "signatures/PatternSyntax.h"

namespace {

constexpr int Root = 0;
constexpr int NoChild = -1;

// Follows and extends the trie from the root along the run; returns its end node.
int insertRun(const std::vector<std::uint8_t>& nibbles, std::vector<std::uint32_t>& depths, std::vector<int>& children) {
    int node = Root;
    for (const std::uint8_t nibble : nibbles) {
        const std::size_t slot = static_cast<std::size_t>(node) * 16 + nibble;
        if (children[slot] == NoChild) {
            children[slot] = static_cast<int>(depths.size());
            depths.push_back(depths[static_cast<std::size_t>(node)] + 1);
            children.resize(depths.size() * 16, NoChild);
        }
        node = children[slot];
    }
    return node;
}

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

} // namespace

VirusPatternMatcher::VirusPatternMatcher() { compile({}); }

void VirusPatternMatcher::compile(const std::vector<std::string>& patterns) {
    nodes_.clear();
    segments_.clear();
    holderSegments_.clear();
    std::vector<std::uint32_t> depths{0};
    std::vector<int> children(16, NoChild);
    std::vector<int> segmentEnds;
    std::vector<std::vector<std::uint8_t>> firstRuns;

    for (std::size_t k = 0; k < patterns.size(); ++k) {
        ParsedPattern parsed = parseVirusPattern(patterns[k]);
        int previous = -1;
        for (std::size_t s = 0; s < parsed.segments.size(); ++s) {
            const PatternSegmentText& text = parsed.segments[s];
            segmentEnds.push_back(insertRun(text.nibbles, depths, children));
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

    nodes_.resize(depths.size());
    for (std::size_t n = 0; n < depths.size(); ++n)
        nodes_[n].depth = depths[n];

    // Holder lists: per end node, the segment added last first.
    std::vector<std::uint32_t> counts(nodes_.size() + 1, 0);
    for (const int end : segmentEnds)
        ++counts[static_cast<std::size_t>(end) + 1];
    for (std::size_t n = 0; n < nodes_.size(); ++n) {
        counts[n + 1] += counts[n];
        nodes_[n].holderBegin = counts[n];
        nodes_[n].holderEnd = counts[n];
    }
    holderSegments_.resize(segmentEnds.size());
    for (std::size_t s = segmentEnds.size(); s-- > 0;) {
        Node& end = nodes_[static_cast<std::size_t>(segmentEnds[s])];
        holderSegments_[end.holderEnd++] = static_cast<int>(s);
    }

    linkTrie(children);
    std::vector<const std::vector<std::uint8_t>*> runs;
    for (const auto& run : firstRuns)
        runs.push_back(&run);
    buildGramFilter(runs);
}

// Breadth first from the root: each node's failure link is the node of its longest
// proper suffix in the trie, its output link the nearest node with segments on the
// failure chain. Missing children become the transition of the failure node, so the
// table answers every nibble in one step.
void VirusPatternMatcher::linkTrie(std::vector<int>& children) {
    std::vector<int> order;
    order.reserve(nodes_.size());
    order.push_back(Root);
    nodes_[Root].failure = Root;
    nodes_[Root].output = -1;
    for (std::size_t head = 0; head < order.size(); ++head) {
        const int node = order[head];
        const Node& current = nodes_[static_cast<std::size_t>(node)];
        for (int nibble = 0; nibble < 16; ++nibble) {
            int& slot = children[static_cast<std::size_t>(node) * 16 + static_cast<std::size_t>(nibble)];
            if (slot != NoChild) {
                Node& child = nodes_[static_cast<std::size_t>(slot)];
                child.failure = node == Root
                                    ? Root
                                    : children[static_cast<std::size_t>(current.failure) * 16 + static_cast<std::size_t>(nibble)];
                const Node& fail = nodes_[static_cast<std::size_t>(child.failure)];
                child.output = hasHolder(child.failure) ? child.failure : fail.output;
                order.push_back(slot);
            } else {
                slot = node == Root ? Root
                                    : children[static_cast<std::size_t>(current.failure) * 16 + static_cast<std::size_t>(nibble)];
            }
        }
    }

    for (const int node : order) {
        Node& current = nodes_[static_cast<std::size_t>(node)];
        bool first = false;
        for (std::uint32_t h = current.holderBegin; h < current.holderEnd; ++h)
            first = first || segments_[static_cast<std::size_t>(holderSegments_[h])].first;
        current.reportsFirst = first || (current.output >= 0 && nodes_[static_cast<std::size_t>(current.output)].reportsFirst);
    }

    transitions_.resize(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int target = children[i];
        const bool reports = hasHolder(target) || nodes_[static_cast<std::size_t>(target)].output >= 0;
        transitions_[i] = (static_cast<std::uint32_t>(target) << 1) | (reports ? 1u : 0u);
    }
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
