/*
 * Upper-cases a copy through CharUpperBuffA, leaving the caller's text untouched.
 */
#include "scanner/LocaleCase.h"

#include <windows.h>

std::string LocaleUpperCase(std::string_view text) {
    std::string upper(text);
    if (!upper.empty())
        CharUpperBuffA(upper.data(), static_cast<DWORD>(upper.size()));
    return upper;
}
