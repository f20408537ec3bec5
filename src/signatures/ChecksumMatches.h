#pragma once
#include <string_view>

// True when the upper-cased file checksum occurs anywhere inside the upper-cased
// signature text, so one signature field may list several digests. An empty file
// checksum never matches.
bool ChecksumMatches(std::string_view fileChecksum, std::string_view signatureMD5);
