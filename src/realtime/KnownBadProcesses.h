#pragma once
// The processes the signature database names: by the executable's name among the
// process signatures and the file signatures (the scan's own rule), or by the
// executable's checksum among the file checksums. The database is the main program's
// "Varnholt.db" in the program folder, read the same way; a Live Update takes effect at
// the monitor's next start.
#include <optional>
#include <string>

#include "findings/Placeholders.h"
#include "signatures/SignatureArrays.h"

class KnownBadProcesses {
public:
    // Reads and sorts the database of the program folder; without one (missing or
    // damaged), nothing is known and loaded() is false.
    KnownBadProcesses();

    bool loaded() const { return loaded_; }
    // The threat the executable at this path belongs to, or nothing.
    std::optional<std::string> threatOf(const std::string& path) const;

private:
    SignatureArrays arrays_;
    PlaceholderFolders folders_;
    bool loaded_ = false;
};
