/*
 * Reduces a path to its upper-cased extension and decides from that alone whether a file counts as
 * executable. The comparisons are case-sensitive, so IsExecutableExtension needs the form
 * UpperExtensionOf returns.
 */
#include "scanner/ExecutableExtensions.h"

#include <algorithm>
#include <array>

#include "signatures/SignatureKey.h"

namespace {

// Sorted, so that a binary search finds an entry.
constexpr std::array<std::string_view, 43> executableExtensions = {
    "ADE", "ADP", "BAS", "BAT", "CHM", "CMD", "COM", "CPL", "CRT", "DLL", "EXE",
    "HLP", "HTA", "INF", "INS", "ISP", "JS",  "JSE", "LNK", "MDB", "MDE", "MSC",
    "MSI", "MSP", "MST", "OCX", "PCD", "PIF", "POT", "PPT", "REG", "SCR", "SCT",
    "SHB", "SHS", "SYS", "URL", "VB",  "VBE", "VBS", "WSC", "WSF", "WSH"};

// An entry added out of order stops the build here; otherwise the binary search could miss it
// silently.
static_assert(std::is_sorted(executableExtensions.begin(), executableExtensions.end()));

} // namespace

std::string UpperExtensionOf(std::string_view path) {
    const auto separator = path.find_last_of("\\:");
    const auto nameStart = separator == std::string_view::npos ? 0 : separator + 1;
    const auto dot = path.rfind('.');
    // A dot in a folder name is no extension: for C:\a.b\readme the dot is at 4 and the name
    // starts at 7.
    if (dot == std::string_view::npos || dot < nameStart)
        return {};
    return upperAscii(path.substr(dot + 1));
}

bool IsExecutableExtension(std::string_view upperExtension) {
    if (upperExtension.starts_with("DO") || upperExtension.starts_with("XL"))
        return true;
    return std::binary_search(executableExtensions.begin(), executableExtensions.end(), upperExtension);
}
