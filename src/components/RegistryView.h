#pragma once
// Which half of the registry a key lies in. On 64-bit Windows a 32-bit program sees the
// 32-bit half of the keys Windows redirects (HKLM\Software, the classes); the 64-bit
// half is another set of keys with the same paths. On 32-bit Windows there is one half,
// the native one, and every key is in it.
#include <string>
#include <string_view>

#include "components/RegistryRoot.h"

enum class RegistryView {
    Native,  // what the process sees by itself: the 32-bit half under WOW64
    Bits64,
    Bits32,
};

// The mark a text naming a key (a list line, a report line, a finding text) carries
// when the key lies in the 64-bit half: " (64-bit)". Empty for the native and the
// 32-bit half, whose texts stay those of a 32-bit system.
std::string_view registryViewMark(RegistryView view);

// A text with its view's mark after it; the native view's text is unchanged.
std::string withRegistryViewMark(std::string text, RegistryView view);

// A registry path (of a key, or a value path) as the scan's findings, "Scan.dat" and
// the ignore list write it: a path of the 64-bit half ends with the mark. Taken apart
// here into the path itself and its half; a path without the mark is native.
struct ViewedRegistryPath {
    std::string path;
    RegistryView view = RegistryView::Native;
};
ViewedRegistryPath splitRegistryViewMark(std::string_view markedPath);

// Whether Windows keeps two halves of the key below the root: everything below
// HKLM\Software, the classes root and the user's classes (HKCU\Software\Classes).
// Other keys are one key seen alike from both halves.
bool isRedirectedKey(RegistryRoot root, std::string_view subkey);
