#pragma once
// Text between the program's ANSI strings (the system's ANSI code page) and the wide
// strings of the shell's and automation's calls.
#include <string>
#include <string_view>

std::wstring widened(std::string_view text);
std::string narrowed(std::wstring_view text);
