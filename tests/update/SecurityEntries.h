#pragma once
// What a security descriptor lets whom do, in SID text ("S-1-5-32-544").
#include <set>
#include <string>
#include <windows.h>

namespace testsupport {

struct SecurityEntries {
    bool hasDacl = false;
    bool inherits = true;           // entries of the parent folder may join the DACL
    std::set<std::string> allowed;  // the SIDs of the access-allowed entries
    bool otherEntries = false;      // entries of other kinds (denials)
};

SecurityEntries securityEntriesOf(PSECURITY_DESCRIPTOR descriptor);

// The SID this process's new objects get as their owner.
std::string defaultOwnerSid();

inline constexpr const char* administratorsSid = "S-1-5-32-544";

} // namespace testsupport
