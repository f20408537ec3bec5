#pragma once
#include <string>

// The MD5 digest of the whole file as 32 lower-case hexadecimal digits, read through a
// read-only mapping with reading and writing by others allowed. A file that cannot be
// opened or mapped, and an empty file, give the digest of no data; an error while
// hashing gives the empty text.
std::string FileChecksum(const std::string& path);
