#include "components/BaseSearch.h"

namespace {

LowerCaseMap makeAsciiLowerCaseMap() {
    LowerCaseMap map{};
    for (int b = 0; b < 256; ++b)
        map[b] = static_cast<unsigned char>(b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b);
    return map;
}

} // namespace

const LowerCaseMap& asciiLowerCaseMap() {
    static const LowerCaseMap map = makeAsciiLowerCaseMap();
    return map;
}

TBaseSearch::TBaseSearch(const LowerCaseMap& lowerCase) : lowerCase_(lowerCase) {}

void TBaseSearch::SetCaseSensitive(bool value) {
    if (value == caseSensitive_)
        return;
    caseSensitive_ = value;
    tablesBuilt_ = false;
}

void TBaseSearch::SetPattern(const std::string& value) {
    if (value == pattern_)
        return;
    pattern_ = value;
    tablesBuilt_ = false;
}

void TBaseSearch::SetData(const void* data, std::size_t length) {
    data_ = nullptr;
    length_ = 0;
    positioned_ = false;
    if (data != nullptr && length > 0) {
        data_ = static_cast<const unsigned char*>(data);
        length_ = length;
    }
}

void TBaseSearch::buildTables() {
    const auto m = static_cast<std::int32_t>(pattern_.size());
    skip_.fill(m);
    for (std::int32_t j = 1; j <= m - 1; ++j)
        skip_[key(static_cast<unsigned char>(pattern_[j - 1]))] = m - j;
    const unsigned char last = key(static_cast<unsigned char>(pattern_[m - 1]));
    mismatchShift_ = skip_[last];
    skip_[last] = 0;
    tablesBuilt_ = true;
}

// Compares the first m - 1 pattern bytes with the m - 1 bytes before the position;
// the last byte already matched through the skip table.
bool TBaseSearch::windowMatches() const {
    const std::size_t m = pattern_.size();
    const unsigned char* window = data_ + position_ - (m - 1);
    for (std::size_t i = 0; i + 1 < m; ++i) {
        if (key(static_cast<unsigned char>(pattern_[i])) != key(window[i]))
            return false;
    }
    return true;
}

std::int64_t TBaseSearch::FindFirst() {
    position_ = pattern_.empty() ? length_ : pattern_.size() - 1;
    positioned_ = true;
    return FindNext();
}

std::int64_t TBaseSearch::FindNext() {
    if (!positioned_)
        return FindFirst();
    const std::size_t m = pattern_.size();
    if (m == 0 || length_ < m || position_ >= length_) {
        position_ = length_;
        return -1;
    }
    // A pattern made longer since the previous match must not reach before the data.
    if (position_ < m - 1)
        position_ = m - 1;
    if (!tablesBuilt_)
        buildTables();
    while (position_ < length_) {
        const std::int32_t shift = skip_[key(data_[position_])];
        if (shift != 0) {
            position_ += static_cast<std::size_t>(shift);
        } else if (windowMatches()) {
            const std::size_t offset = position_ - (m - 1);
            position_ += m;
            return static_cast<std::int64_t>(offset);
        } else {
            position_ += static_cast<std::size_t>(mismatchShift_);
        }
    }
    return -1;
}
