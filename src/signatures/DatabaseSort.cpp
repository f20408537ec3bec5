#include "signatures/DatabaseSort.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "components/HeapSort.h"
#include "signatures/SignatureKey.h"

namespace {

// Per record, the first eight bytes of its upper-cased key as a number, kept apart
// from the record indexes so that the comparisons of the heap sort run over a compact
// array; most are one integer compare. The bytes are taken after the prefix that all
// keys of the array share (paths often begin alike). The records move once at the end.
// All upper-cased keys of one array in one buffer: no allocation per key.
class UpperKeys {
public:
    template <class Record>
    UpperKeys(const std::vector<Record>& records, std::string Record::*key) {
        std::size_t total = 0;
        for (const Record& record : records)
            total += (record.*key).size();
        text_.reserve(total);
        starts_.reserve(records.size() + 1);
        for (const Record& record : records) {
            starts_.push_back(text_.size());
            for (const char c : record.*key)
                text_.push_back(upperAsciiChar(c));
        }
        starts_.push_back(text_.size());
    }

    std::string_view operator[](std::size_t i) const {
        return std::string_view(text_).substr(starts_[i], starts_[i + 1] - starts_[i]);
    }
    std::size_t size() const { return starts_.size() - 1; }

private:
    std::string text_;
    std::vector<std::size_t> starts_;
};

std::uint64_t keyBytes(std::string_view key, std::size_t from, std::size_t length) {
    std::uint64_t value = 0;
    for (std::size_t i = from; i < from + length; ++i) {
        value <<= 8;
        if (i < key.size())
            value |= static_cast<unsigned char>(key[i]);
    }
    return value;
}

std::size_t sharedPrefixLength(const UpperKeys& keys) {
    const std::string_view first = keys[0];
    std::size_t shared = first.size();
    for (std::size_t k = 1; k < keys.size() && shared > 0; ++k) {
        const std::string_view key = keys[k];
        std::size_t same = 0;
        while (same < shared && same < key.size() && key[same] == first[same])
            ++same;
        shared = same;
    }
    return shared;
}

template <class Record>
void sortByKey(std::vector<Record>& records, std::string Record::*key) {
    const std::size_t count = records.size();
    if (count < 2)
        return;
    const UpperKeys upperKeys(records, key);
    const std::size_t skip = sharedPrefixLength(upperKeys);
    std::vector<std::uint64_t> prefixes(count);
    std::vector<std::uint32_t> order(count);
    for (std::size_t i = 0; i < count; ++i) {
        prefixes[i] = keyBytes(upperKeys[i], skip, 8);
        order[i] = static_cast<std::uint32_t>(i);
    }

    THeapSort sorter;
    sorter.OnSortLess = [&](int a, int b) {
        const std::uint64_t x = prefixes[static_cast<std::size_t>(a)];
        const std::uint64_t y = prefixes[static_cast<std::size_t>(b)];
        if (x != y)
            return x < y;
        // Keys that end inside the eight bytes are padded with zero bytes there, so
        // equal numbers still need the full byte comparison.
        return compareSignatureKeys(upperKeys[order[static_cast<std::size_t>(a)]],
                                    upperKeys[order[static_cast<std::size_t>(b)]]) < 0;
    };
    sorter.OnSortSwap = [&](int a, int b) {
        std::swap(prefixes[static_cast<std::size_t>(a)], prefixes[static_cast<std::size_t>(b)]);
        std::swap(order[static_cast<std::size_t>(a)], order[static_cast<std::size_t>(b)]);
    };
    sorter.Sort(static_cast<int>(count) - 1);

    std::vector<Record> sorted;
    sorted.reserve(count);
    // The records are read in key order, that is at random: fetch every cache line of
    // a record some records ahead.
    constexpr std::size_t ahead = 24;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + ahead < count) {
            const char* next = reinterpret_cast<const char*>(&records[order[i + ahead]]);
            for (std::size_t line = 0; line < sizeof(Record); line += 64)
                __builtin_prefetch(next + line);
        }
        sorted.push_back(std::move(records[order[i]]));
    }
    records = std::move(sorted);
}

} // namespace

void sortSignatureArrays(SignatureArrays& arrays) {
    sortByKey(arrays.VirusIDs, &TVirusID::Checksum);
    sortByKey(arrays.SpywareFiles, &TSpywareFile::FileName);
    sortByKey(arrays.SpywareFolders, &TSpywareFolder::Path);
    sortByKey(arrays.SpywareRegistryDeep, &TSpywareRegistryDeep::SearchText);
    sortByKey(arrays.SpywareCookieNames, &TSpywareCookieNames::CookieName);
    sortByKey(arrays.SpywareProcesses, &TSpywareProcesses::ProcessName);
    sortByKey(arrays.SpywareMD5s, &TSpywareMD5::MD5);
    sortByKey(arrays.SpywareDescriptions, &TSpywareDescription::ThreatName);
}
