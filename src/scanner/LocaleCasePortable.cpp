/*
 * Gives masks and file names the same ASCII-only upper-casing.
 */
#include "scanner/LocaleCase.h"

#include "signatures/SignatureKey.h"

std::string LocaleUpperCase(std::string_view text) { return upperAscii(text); }
