#include "system/RegistryPathText.h"

#include "system/PathText.h"

#include <array>
#include <utility>

namespace {

struct NamedRoot {
    std::string_view name;
    RegistryRoot root;
};

constexpr std::array rootNames{
    NamedRoot{"HKEY_CLASSES_ROOT", RegistryRoot::ClassesRoot},
    NamedRoot{"HKEY_CURRENT_USER", RegistryRoot::CurrentUser},
    NamedRoot{"HKEY_LOCAL_MACHINE", RegistryRoot::LocalMachine},
    NamedRoot{"HKEY_USERS", RegistryRoot::Users},
    NamedRoot{"HKEY_PERFORMANCE_DATA", RegistryRoot::PerformanceData},
    NamedRoot{"HKEY_CURRENT_CONFIG", RegistryRoot::CurrentConfig},
    NamedRoot{"HKEY_DYN_DATA", RegistryRoot::DynData},
};

// The roots a key path may start with, in the order they are tried; the
// performance-data root is reached by handle only.
constexpr std::array pathRoots{
    NamedRoot{"HKEY_CURRENT_USER", RegistryRoot::CurrentUser},
    NamedRoot{"HKEY_USERS", RegistryRoot::Users},
    NamedRoot{"HKEY_LOCAL_MACHINE", RegistryRoot::LocalMachine},
    NamedRoot{"HKEY_DYN_DATA", RegistryRoot::DynData},
    NamedRoot{"HKEY_CLASSES_ROOT", RegistryRoot::ClassesRoot},
    NamedRoot{"HKEY_CURRENT_CONFIG", RegistryRoot::CurrentConfig},
};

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
    const std::string upper = upperAscii(name);
    for (const auto& candidate : pathRoots)
        if (upper == candidate.name)
            return candidate.root;
    return RegistryRoot::PerformanceData;
}

std::string registryRootName(RegistryRoot root) {
    for (const auto& candidate : rootNames)
        if (candidate.root == root)
            return std::string(candidate.name);
    return {};
}

RegistryKeyLocation locateRegistryKey(std::string_view path) {
    const auto [rootName, rest] = splitAtFirstBackslash(path);
    const std::string upper = upperAscii(rootName);
    RegistryKeyLocation location{RegistryRoot::CurrentUser, {}};
    for (const auto& candidate : pathRoots)
        if (upper == candidate.name)
            location.root = candidate.root;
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
