#include "signatures/DatabaseSort.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "components/HeapSort.h"
#include "signatures/SignatureKey.h"

namespace {

// One entry per record: the upper-cased key, its first eight bytes as a number so
// that most comparisons are one integer compare, and the record's index. The heap
// sort moves these small entries; the records are moved once at the end.
struct SortEntry {
    std::uint64_t prefix;
    std::uint32_t record;
};

std::uint64_t keyPrefix(const std::string& upperKey) {
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        prefix <<= 8;
        if (i < upperKey.size())
            prefix |= static_cast<unsigned char>(upperKey[i]);
    }
    return prefix;
}

template <class Record>
void sortByKey(std::vector<Record>& records, std::string Record::*key) {
    const std::size_t count = records.size();
    if (count < 2)
        return;
    std::vector<std::string> upperKeys;
    upperKeys.reserve(count);
    std::vector<SortEntry> entries;
    entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        upperKeys.push_back(upperAscii(records[i].*key));
        entries.push_back({keyPrefix(upperKeys.back()), static_cast<std::uint32_t>(i)});
    }

    THeapSort sorter;
    sorter.OnSortLess = [&](int a, int b) {
        const SortEntry& x = entries[static_cast<std::size_t>(a)];
        const SortEntry& y = entries[static_cast<std::size_t>(b)];
        if (x.prefix != y.prefix)
            return x.prefix < y.prefix;
        // Keys shorter than eight bytes are padded with zero bytes in the prefix, so
        // equal prefixes still need the full byte comparison.
        return compareSignatureKeys(upperKeys[x.record], upperKeys[y.record]) < 0;
    };
    sorter.OnSortSwap = [&](int a, int b) {
        std::swap(entries[static_cast<std::size_t>(a)], entries[static_cast<std::size_t>(b)]);
    };
    sorter.Sort(static_cast<int>(count) - 1);

    std::vector<Record> sorted;
    sorted.reserve(count);
    for (const SortEntry& entry : entries)
        sorted.push_back(std::move(records[entry.record]));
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
