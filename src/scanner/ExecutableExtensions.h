#pragma once
// The extensions that "Skip non-executable files" keeps.
#include <string>
#include <string_view>

// The extension of the file a path names, upper-cased (a..z) and without its dot;
// empty when the file name has no dot.
std::string UpperExtensionOf(std::string_view path);

// True for the extensions of programs, scripts, libraries and documents that can
// carry code: the fixed list, and every extension beginning with DO or XL.
bool IsExecutableExtension(std::string_view upperExtension);
