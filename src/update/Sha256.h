#pragma once
// SHA-256 (FIPS 180-4) of a whole byte string, as lower-case hexadecimal text: the hash
// the release manifest gives for each file of the update site. Computed here rather than
// with CryptoAPI, whose providers before Windows XP SP3 have no SHA-256.
#include <string>
#include <string_view>

// 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view data);
