#pragma once
// Binary search of a sorted signature array (see DatabaseSort.h) for one key, both
// sides upper-cased (a to z only) and compared by byte value. Exactly one entry is
// the candidate for a key: with several records of one key, the one the search lands
// on is returned and the others are never tried.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "signatures/SignatureKey.h"

// The index of the record whose `key` field equals `wanted`, or -1. `betweenSteps`,
// when given, runs before every probe (the scanner processes window messages there).
template <class Record>
int findSignature(const std::vector<Record>& records, std::string_view Record::*key, std::string_view wanted,
                  const std::function<void()>& betweenSteps = {}) {
    int lo = 0;
    int hi = static_cast<int>(records.size()) - 1;
    while (lo <= hi) {
        if (betweenSteps)
            betweenSteps();
        const int mid = lo + (hi - lo) / 2;
        const int order = compareSignatureKeys(wanted, records[static_cast<std::size_t>(mid)].*key);
        if (order > 0)
            lo = mid + 1;
        else if (order < 0)
            hi = mid - 1;
        else
            return mid;
    }
    return -1;
}
