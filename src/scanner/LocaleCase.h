#pragma once
// Upper-casing by the rules of the user's locale, for comparisons that must treat
// accented letters as the system does (file-name masks). The Windows build asks the
// system; the native build, which has no ANSI code page, changes a..z only.
#include <string>
#include <string_view>

std::string LocaleUpperCase(std::string_view text);
