#include "signatures/DatabaseSort.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "components/Threads.h"
#include "signatures/SignatureKey.h"

namespace {

// All upper-cased keys of one array in one buffer: no allocation per key.
class UpperKeys {
public:
    template <class Record>
    UpperKeys(const std::vector<Record>& records, std::string_view Record::*key) {
        std::size_t total = 0;
        for (const Record& record : records)
            total += (record.*key).size();
        text_.resize(total);
        starts_.reserve(records.size() + 1);
        std::size_t at = 0;
        for (const Record& record : records) {
            starts_.push_back(at);
            for (const char c : record.*key)
                text_[at++] = upperAsciiChar(c);
        }
        starts_.push_back(at);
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

// Each record's key as its first eight bytes after the shared prefix and its index:
// most comparisons are one integer compare; equal prefixes compare the whole keys,
// and equal keys keep their file order, so the result depends on the keys alone.
struct SortEntry {
    std::uint64_t prefix;
    std::uint32_t index;
};

// Puts records[order[i]] at position i, moving every record once along the cycles of
// the permutation; no second array of records is needed.
template <class Record>
void permute(std::vector<Record>& records, std::vector<std::uint32_t>& order) {
    for (std::size_t start = 0; start < records.size(); ++start) {
        if (order[start] == start)
            continue;
        Record held = std::move(records[start]);
        std::size_t at = start;
        while (order[at] != start) {
            const std::size_t from = order[at];
            records[at] = std::move(records[from]);
            order[at] = static_cast<std::uint32_t>(at);
            at = from;
        }
        records[at] = std::move(held);
        order[at] = static_cast<std::uint32_t>(at);
    }
}

template <class Record>
void sortByKey(std::vector<Record>& records, std::string_view Record::*key) {
    const std::size_t count = records.size();
    if (count < 2)
        return;
    std::vector<std::uint32_t> order(count);
    {
        const UpperKeys upperKeys(records, key);
        const std::size_t skip = sharedPrefixLength(upperKeys);
        std::vector<SortEntry> entries(count);
        for (std::size_t i = 0; i < count; ++i)
            entries[i] = {keyBytes(upperKeys[i], skip, 8), static_cast<std::uint32_t>(i)};
        std::sort(entries.begin(), entries.end(), [&](const SortEntry& a, const SortEntry& b) {
            if (a.prefix != b.prefix)
                return a.prefix < b.prefix;
            // Keys that end inside the eight bytes are padded with zero bytes there, so
            // equal numbers still need the full byte comparison.
            const int byBytes = upperKeys[a.index].compare(upperKeys[b.index]);
            return byBytes != 0 ? byBytes < 0 : a.index < b.index;
        });
        for (std::size_t i = 0; i < count; ++i)
            order[i] = entries[i].index;
    }
    permute(records, order);
}

} // namespace

// The arrays are sorted at the same time, each on a thread of its own: they share
// nothing, and a large database is ready in the time of its largest array. A sort
// whose thread cannot be started runs here; a failure goes on once every sort has ended.
void sortSignatureArrays(SignatureArrays& arrays) {
    struct Sort {
        std::function<void()> run;
        std::exception_ptr failure;
        Thread thread;
    };
    // One per array; they never move while their threads run.
    std::array<Sort, 8> sorts;
    std::size_t used = 0;
    const auto sortAside = [&sorts, &used](auto& records, auto key) {
        Sort& sort = sorts.at(used++);
        sort.run = [&records, key, &failure = sort.failure] {
            try {
                sortByKey(records, key);
            } catch (...) {
                failure = std::current_exception();
            }
        };
        if (!sort.thread.start(sort.run))
            sort.run();
    };
    sortAside(arrays.VirusIDs, &TVirusID::Checksum);
    sortAside(arrays.SpywareFiles, &TSpywareFile::FileName);
    sortAside(arrays.SpywareFolders, &TSpywareFolder::Path);
    sortAside(arrays.SpywareRegistryDeep, &TSpywareRegistryDeep::SearchText);
    sortAside(arrays.SpywareCookieNames, &TSpywareCookieNames::CookieName);
    sortAside(arrays.SpywareProcesses, &TSpywareProcesses::ProcessName);
    sortAside(arrays.SpywareMD5s, &TSpywareMD5::MD5);
    sortAside(arrays.SpywareDescriptions, &TSpywareDescription::ThreatName);
    for (Sort& sort : sorts)
        sort.thread.join();
    for (Sort& sort : sorts)
        if (sort.failure)
            std::rethrow_exception(sort.failure);
}
