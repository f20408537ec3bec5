/*
 * Splits recorded registry paths into the root name, the path below it and the last component.
 * Both functions cut at the first backslash for the root and at the last one for the value or key
 * name; they work on text alone and never open the registry.
 */
#include "remediation/Repair/RegistryTargets.h"

namespace {

constexpr std::string_view backslashMark = "%$%";

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement is never scanned again.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The text before the first backslash and the text after it.
std::pair<std::string_view, std::string_view> splitAtRoot(std::string_view path) {
    const auto slash = path.find('\\');
    if (slash == std::string_view::npos)
        return {path, {}};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

} // namespace

RegistryValueTarget splitRegistryValueEntry(std::string_view entry) {
    const auto [root, rest] = splitAtRoot(entry);
    const auto lastSlash = rest.rfind('\\');
    // Keeps its trailing backslash for shownKey. "HKLM\Software\App\a%$%b" gives keyFolder
    // "Software\App\", subkey "Software\App" and value name "a\b"; the marks are turned back only
    // after the split, or the name would be cut at its own backslash.
    const std::string_view keyFolder =
        lastSlash == std::string_view::npos ? std::string_view() : rest.substr(0, lastSlash + 1);
    RegistryValueTarget target;
    target.rootName = root;
    target.shownKey = std::string(root) + "\\" + std::string(keyFolder);
    target.subkey = keyFolder.empty() ? std::string() : std::string(keyFolder.substr(0, keyFolder.size() - 1));
    target.valueName = replaceAll(std::string(rest.substr(keyFolder.size())), backslashMark, "\\");
    return target;
}

RegistryKeyTarget splitRegistryKeyPath(std::string_view keyPath) {
    // With the backslash left on, the last component would come out empty. One is removed, not a
    // run of them.
    if (!keyPath.empty() && keyPath.back() == '\\')
        keyPath.remove_suffix(1);
    const auto [root, rest] = splitAtRoot(keyPath);
    const auto lastSlash = rest.rfind('\\');
    RegistryKeyTarget target;
    target.keyPath = keyPath;
    target.rootName = root;
    // "HKCU\Software\App" gives parent "Software" and name "App"; "HKCU\App" has no further
    // backslash, so parent is empty and name is "App".
    target.parent = lastSlash == std::string_view::npos ? std::string_view() : rest.substr(0, lastSlash);
    target.name = lastSlash == std::string_view::npos ? rest : rest.substr(lastSlash + 1);
    target.subkey = rest;
    return target;
}
