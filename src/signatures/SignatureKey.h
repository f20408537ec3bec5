#pragma once
// Keys of the sorted signature arrays are compared upper-cased (letters a to z only)
// by unsigned byte value, in the sort and in every lookup alike.
#include <string>
#include <string_view>

#include "components/AsciiCase.h"

// Negative, zero or positive as a sorts before, with or after b.
inline int compareSignatureKeys(std::string_view a, std::string_view b) {
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        const auto ca = static_cast<unsigned char>(upperAsciiChar(a[i]));
        const auto cb = static_cast<unsigned char>(upperAsciiChar(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

inline bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && compareSignatureKeys(a, b) == 0;
}
