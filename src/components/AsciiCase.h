#pragma once
// Upper-casing that changes the letters a to z only, as the program's keys and file
// formats compare them, whatever the user's locale.
#include <string>
#include <string_view>

inline char upperAsciiChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c; }

inline std::string upperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        c = upperAsciiChar(c);
    return upper;
}
