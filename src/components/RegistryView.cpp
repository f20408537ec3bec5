#include "components/RegistryView.h"

#include "components/AsciiCase.h"

namespace {

// Whether the path is the key or lies below it (case ignored, a to z).
bool isAtOrBelow(std::string_view subkey, std::string_view key) {
    while (!subkey.empty() && subkey.front() == '\\')
        subkey.remove_prefix(1);
    if (subkey.size() < key.size() || upperAscii(subkey.substr(0, key.size())) != upperAscii(key))
        return false;
    return subkey.size() == key.size() || subkey[key.size()] == '\\';
}

} // namespace

std::string_view registryViewMark(RegistryView view) {
    return view == RegistryView::Bits64 ? " (64-bit)" : "";
}

std::string withRegistryViewMark(std::string text, RegistryView view) {
    return text.append(registryViewMark(view));
}

bool isRedirectedKey(RegistryRoot root, std::string_view subkey) {
    switch (root) {
    case RegistryRoot::ClassesRoot: return true;
    case RegistryRoot::LocalMachine: return isAtOrBelow(subkey, "Software");
    case RegistryRoot::CurrentUser: return isAtOrBelow(subkey, "Software\\Classes");
    default: return false;
    }
}
