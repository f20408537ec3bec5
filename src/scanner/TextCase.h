#pragma once
// Upper-casing for lookups and ignore keys: the letters a..z only, the comparison the
// signature arrays are sorted by.
#include <string>
#include <string_view>

#include "signatures/SignatureKey.h"

inline std::string UpperCaseAscii(std::string_view text) { return upperAscii(text); }
