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

ViewedRegistryPath splitRegistryViewMark(std::string_view markedPath) {
    const std::string_view mark = registryViewMark(RegistryView::Bits64);
    if (markedPath.size() > mark.size() && markedPath.substr(markedPath.size() - mark.size()) == mark)
        return {std::string(markedPath.substr(0, markedPath.size() - mark.size())), RegistryView::Bits64};
    return {std::string(markedPath), RegistryView::Native};
}

bool isRedirectedKey(RegistryRoot root, std::string_view subkey) {
    switch (root) {
    case RegistryRoot::ClassesRoot: return true;
    case RegistryRoot::LocalMachine: return isAtOrBelow(subkey, "Software");
    case RegistryRoot::CurrentUser: return isAtOrBelow(subkey, "Software\\Classes");
    default: return false;
    }
}
