#include "scanner/MaskMatch.h"

#include "scanner/LocaleCase.h"

bool IsWellFormedMask(std::string_view mask) {
    for (std::size_t i = 0; i + 1 < mask.size(); ++i)
        if (mask[i] == '*' && (mask[i + 1] == '*' || mask[i + 1] == '?'))
            return false;
    return true;
}

bool MatchesUpperCasedMask(std::string_view name, std::string_view mask) {
    // A malformed mask could never match: the walk either stops before its bad star
    // (leaving the mask unused) or reaches it. Refusing it up front keeps one bad
    // database line from ending the scan.
    if (!IsWellFormedMask(mask))
        return false;
    std::size_t i = 0;
    std::size_t j = 0;
    while (j < name.size() && i < mask.size()) {
        if (mask[i] == '*') {
            if (i + 1 == mask.size())
                return true;
            const char next = mask[i + 1];
            j = name.find(next, j);
            if (j == std::string_view::npos)
                return false;
            ++i;  // the following character now meets name[j]
        } else if (mask[i] == '?' || mask[i] == name[j]) {
            ++i;
            ++j;
        } else {
            return false;
        }
    }
    return j == name.size() && i == mask.size();
}

bool MatchesMask(std::string_view name, std::string_view mask) {
    return MatchesUpperCasedMask(LocaleUpperCase(name), LocaleUpperCase(mask));
}
