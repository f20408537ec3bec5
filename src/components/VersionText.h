#pragma once
// The texts around a version resource that need no operating system: the names of
// the twelve standard string entries and the spelling of a translation.
#include <cstdint>
#include <string>

constexpr int versionStringKeyCount = 12;

// The entry name for index 0 .. 11 ("Comments" .. "SpecialBuild"); empty otherwise.
std::string versionStringKey(int index);

// A translation pair (language in the low 16 bits, code page in the high 16 bits) as
// eight lower-case hexadecimal digits, language first: 0x04B00409 gives "040904b0".
std::string translationText(std::uint32_t translation);
