#include "signatures/PatternScan.h"

#include <algorithm>

namespace {

std::uint32_t loadGram(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

} // namespace

PatternScan::PatternScan(const VirusPatternMatcher& matcher) : matcher_(matcher) { reset(); }

void PatternScan::reset() {
    result_ = -1;
    for (const int segment : touched_) {
        hits_[static_cast<std::size_t>(segment)].positions.clear();
        hits_[static_cast<std::size_t>(segment)].head = 0;
    }
    touched_.clear();
    pending_.clear();
    pendingBase_ = 0;
    cursor_ = 0;
    state_ = 0;
    position_ = 0;
    // Without the filter every nibble goes through the automaton from the start.
    exact_ = !matcher_.useGramFilter_;
}

void PatternScan::feed(const std::uint8_t* data, std::size_t size) {
    if (matcher_.empty() || size == 0)
        return;
    if (exact_) {
        stepExact(data, size);
        return;
    }
    pending_.insert(pending_.end(), data, data + size);
    scanFiltered(false);
}

int PatternScan::finish() {
    if (!matcher_.empty() && !exact_)
        scanFiltered(true);
    return result_;
}

// Before any first run has occurred, nothing can be reported or recorded: every
// hit chain starts at a first segment. So only the even bytes are tested against the
// grams of the first runs, and at the first place where a first run really starts
// the automaton takes over from the root. Starting there loses nothing: every run
// that begins at or after that nibble is still found.
void PatternScan::scanFiltered(bool final) {
    const std::size_t lookahead = matcher_.longestFirstRun_ / 2 + 6;
    const std::size_t size = pending_.size();
    const std::size_t limit = final ? size : (size > lookahead ? size - lookahead : 0);
    const std::uint8_t* const bytes = pending_.data();
    const std::uint64_t* const bits = matcher_.gramBits_.data();
    const unsigned shift = matcher_.gramShift_;
    const std::size_t gramLimit = size >= 4 ? std::min(limit, size - 3) : 0;
    std::size_t i = cursor_ + ((pendingBase_ + cursor_) & 1); // an even file offset
    for (; i < gramLimit; i += 2) {
        const std::uint32_t gram = loadGram(bytes + i);
        const std::uint32_t slot = (gram * VirusPatternMatcher::GramMultiplier) >> shift;
        if (((bits[slot >> 6] >> (slot & 63)) & 1u) && matcher_.hasGram(gram)) {
            const std::size_t start = windowStart(i);
            if (firstRunEndsWithin(start)) {
                startExact(start);
                return;
            }
        }
    }
    if (final) {
        pending_.clear();
        return;
    }
    // Keep the two bytes before the next one to test: a run found there may start in them.
    cursor_ = std::max<std::size_t>(i, limit);
    const std::size_t keepFrom = cursor_ > 2 ? cursor_ - 2 : 0;
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(keepFrom));
    pendingBase_ += keepFrom;
    cursor_ -= keepFrom;
}

// A gram at byte i belongs to a first run whose whole bytes start at i or i - 1, so
// the run starts at one of the nibbles 2i - 3 .. 2i.
std::size_t PatternScan::windowStart(std::size_t byteIndex) const {
    const std::uint64_t absolute = pendingBase_ + byteIndex;
    return absolute < 2 ? 0 : 2 * byteIndex - 3;
}

// Runs the automaton from the root over the nibbles from startNibble on, as far as
// the longest first run starting there reaches: true when a first segment ends there.
bool PatternScan::firstRunEndsWithin(std::size_t startNibble) const {
    const std::size_t endNibble = std::min<std::size_t>(startNibble + matcher_.longestFirstRun_ + 3, 2 * pending_.size());
    std::uint32_t entry = VirusPatternMatcher::RootEntry;
    for (std::size_t n = startNibble; n < endNibble; ++n) {
        const std::uint8_t byte = pending_[n / 2];
        const unsigned nibble = (n & 1) ? (byte & 15u) : (byte >> 4);
        entry = matcher_.step(entry, nibble);
        if ((entry & 1u) && (matcher_.flags_[entry >> 1] & VirusPatternMatcher::ReportsFirst))
            return true;
    }
    return false;
}

void PatternScan::startExact(std::size_t nibbleIndex) {
    exact_ = true;
    state_ = 0;
    position_ = 2 * pendingBase_ + nibbleIndex;
    std::size_t byte = nibbleIndex / 2;
    if (nibbleIndex & 1) {
        stepNibble(pending_[byte] & 15u);
        ++byte;
    }
    stepExact(pending_.data() + byte, pending_.size() - byte);
    pending_.clear();
    pending_.shrink_to_fit();
}

void PatternScan::stepExact(const std::uint8_t* data, std::size_t size) {
    const VirusPatternMatcher& matcher = matcher_;
    std::uint32_t entry = state_;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t byte = data[i];
        entry = matcher.step(entry, byte >> 4);
        ++position_;
        if (entry & 1u)
            report(entry >> 1);
        entry = matcher.step(entry, byte & 15u);
        ++position_;
        if (entry & 1u)
            report(entry >> 1);
    }
    state_ = entry;
}

void PatternScan::stepNibble(unsigned nibble) {
    state_ = matcher_.step(state_, nibble);
    ++position_;
    if (state_ & 1u)
        report(state_ >> 1);
}

void PatternScan::report(std::uint32_t node) {
    const auto& outputs = matcher_.output_;
    const auto& starts = matcher_.holderStart_;
    std::int32_t holder = matcher_.hasHolder(node) ? static_cast<std::int32_t>(node) : outputs[node];
    for (; holder >= 0; holder = outputs[static_cast<std::size_t>(holder)]) {
        const auto at = static_cast<std::size_t>(holder);
        for (std::uint32_t h = starts[at]; h < starts[at + 1]; ++h) {
            const int index = matcher_.holderSegments_[h];
            const PatternSegment& segment = matcher_.segments_[static_cast<std::size_t>(index)];
            if (!eligible(segment, position_))
                continue;
            if (segment.last)
                result_ = segment.patternIndex;
            else
                addHit(index, segment, position_);
        }
    }
}

bool PatternScan::eligible(const PatternSegment& segment, std::uint64_t position) {
    if (segment.first)
        return true;
    if (hits_.empty())
        return false;
    const std::uint64_t reach = std::uint64_t{segment.runLength} + segment.gap;
    if (position <= reach)
        return false; // the previous run would have to end before the file starts
    const std::uint64_t wanted = position - reach;
    HitList& previous = hits_[static_cast<std::size_t>(segment.previous)];
    if (previous.head >= previous.positions.size())
        return false;
    if (segment.minimumGap)
        return previous.positions[previous.head] <= wanted;
    // Questions come with rising positions: hits before `wanted` are asked for no more.
    while (previous.head < previous.positions.size() && previous.positions[previous.head] < wanted)
        ++previous.head;
    return previous.head < previous.positions.size() && previous.positions[previous.head] == wanted;
}

void PatternScan::addHit(int segmentIndex, const PatternSegment& segment, std::uint64_t position) {
    if (hits_.empty())
        hits_.resize(matcher_.segments_.size());
    HitList& list = hits_[static_cast<std::size_t>(segmentIndex)];
    if (list.positions.empty())
        touched_.push_back(segmentIndex);
    if (segment.nextUsesMinimum) {
        // Only the earliest hit can matter to a least distance.
        if (list.positions.empty())
            list.positions.push_back(position);
        return;
    }
    // Hits more than nextReach before this position can no longer be asked for.
    while (list.head < list.positions.size() && list.positions[list.head] + segment.nextReach < position)
        ++list.head;
    if (list.head > 4096 && list.head * 2 > list.positions.size()) {
        list.positions.erase(list.positions.begin(), list.positions.begin() + static_cast<std::ptrdiff_t>(list.head));
        list.head = 0;
    }
    list.positions.push_back(position);
}
