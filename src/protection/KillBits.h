#pragma once
// The ActiveX kill bit ("Compatibility Flags" = 1024) for every control the signature
// database names, set or removed as the box "Set the kill-bit for malicious ActiveX
// controls" says.
#include <string_view>
#include <vector>

// Setting: a key that cannot take the flag shows one warning per entry and the next
// entry is still tried. Clearing: each key is opened (created when missing, so a key
// that never existed ends up empty) and its flag deleted; a missing flag is no error.
void SetKillBits(bool set, const std::vector<std::string_view>& maliciousActiveX);
