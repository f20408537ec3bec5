/*
 * Picks a name not yet used in a set by putting the object's own name, then numbered variants of
 * it, to the caller's test.
 */
#include "remediation/Quarantine/StoredName.h"

std::string freeStoredName(const std::string& ownName, bool isFolder,
                           const std::function<bool(const std::string&)>& taken) {
    if (!taken(ownName))
        return ownName;
    const auto dot = isFolder ? std::string::npos : ownName.find_last_of('.');
    // A dot in first place starts no extension: a taken ".profile" becomes ".profile (2)", while
    // "a.tar.gz" becomes "a.tar (2).gz".
    const bool hasExtension = dot != std::string::npos && dot > 0;
    const std::string stem = hasExtension ? ownName.substr(0, dot) : ownName;
    const std::string extension = hasExtension ? ownName.substr(dot) : std::string();
    for (unsigned copy = 2;; ++copy) {
        std::string candidate = stem + " (" + std::to_string(copy) + ")" + extension;
        if (!taken(candidate))
            return candidate;
    }
}
