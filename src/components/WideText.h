#pragma once
#include <string>

namespace workshop {
// The text in the system's wide characters, converted from the ANSI code page.
std::wstring widened(const std::string& text);
} // namespace workshop
