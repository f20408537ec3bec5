#pragma once
// The counts of the Details page, taken from the loaded arrays.
#include <cstddef>

#include "signatures/SignatureArrays.h"

struct DetailsCounts {
    std::size_t virusChecksums;   // lblKVCS
    std::size_t activeX;          // lblKMAX
    std::size_t files;            // lblFS
    std::size_t folders;          // lblKF
    std::size_t registryKeys;     // lblRK: keys and deep-search names
    std::size_t registryValues;   // lblRV
    std::size_t wildcards;        // lblW
    std::size_t cookieNames;      // lblKCN
    std::size_t cookieStrings;    // lblKCS
    std::size_t processes;        // lblKMP
    std::size_t fileChecksums;    // lblKnownMD5s
    std::size_t total;            // lblTotal: every array but the derived checksums and
                                  // the descriptions, plus the virus pattern names
};

DetailsCounts countDetails(const SignatureArrays& arrays, std::size_t virusNameCount);
