#pragma once
// Boyer-Moore-Horspool search in a whole file through a read-only memory mapping.
// Without CaseSensitive, bytes compare by the system locale's lower-case rules.
#include "components/BaseSearch.h"

#include <string>

class TFileSearch : public TBaseSearch {
public:
    TFileSearch();
    ~TFileSearch() override;

    // The file being searched; empty when nothing could be mapped.
    const std::string& Filename() const { return filename_; }
    // Releases the previous mapping and maps the named file read-only (shared for
    // reading and writing by others). An empty name, a missing or unreadable file,
    // an empty file and one of 2 GiB or more leave nothing to search: every search
    // then answers -1.
    void SetFilename(const std::string& name);

private:
    void release();

    std::string filename_;
    const void* view_ = nullptr;
};

// The map of each byte to the first character of the locale's lower-case form of it.
const LowerCaseMap& localeLowerCaseMap();
