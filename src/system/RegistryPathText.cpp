#include "system/RegistryPathText.h"

#include "system/PathText.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 5> shortRoots{{
    {"HKEY_LOCAL_MACHINE", "MACHINE"},
    {"HKEY_CURRENT_USER", "CURRENT_USER"},
    {"HKEY_USERS", "USERS"},
    {"HKEY_CLASSES_ROOT", "CLASSES_ROOT"},
    {"HKEY_CONFIG", "CONFIG"},
}};

// The root name of a path and the rest from its first backslash on.
std::pair<std::string_view, std::string_view> splitAtFirstBackslash(std::string_view path) {
    const auto slash = path.find('\\');
    if (slash == std::string_view::npos)
        return {path, {}};
    return {path.substr(0, slash), path.substr(slash)};
}

} // namespace

RegistryRoot registryRootFromName(std::string_view name) {
    return keyPathRoot(name).value_or(RegistryRoot::PerformanceData);
}

RegistryKeyLocation locateRegistryKey(std::string_view path) {
    const auto [rootName, rest] = splitAtFirstBackslash(path);
    RegistryKeyLocation location{keyPathRoot(rootName).value_or(RegistryRoot::CurrentUser), {}};
    location.subkey = rest.empty() ? std::string() : std::string(rest.substr(1));
    return location;
}

std::string ShortRootPath(std::string_view path) {
    const auto [rootName, rest] = splitAtFirstBackslash(path);
    const std::string upper = upperAscii(rootName);
    std::string root(rootName);
    for (const auto& [longForm, shortForm] : shortRoots)
        if (upper == longForm)
            root = shortForm;
    return root + std::string(rest);
}

bool namesSubkey(std::string_view subkey) { return subkey.find_first_not_of('\\') != std::string_view::npos; }

bool namesKeyBelowRoot(std::string_view keyPath) {
    const auto slash = keyPath.find('\\');
    return slash != std::string_view::npos && namesSubkey(keyPath.substr(slash + 1));
}
