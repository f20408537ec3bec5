#include "scanner/RegistryPath.h"

#include <array>
#include <utility>

#include "signatures/SignatureKey.h"

namespace {

constexpr std::array<std::pair<std::string_view, RegistryRoot>, 6> rootNames = {{
    {"HKEY_CLASSES_ROOT", RegistryRoot::ClassesRoot},
    {"HKEY_CURRENT_USER", RegistryRoot::CurrentUser},
    {"HKEY_LOCAL_MACHINE", RegistryRoot::LocalMachine},
    {"HKEY_USERS", RegistryRoot::Users},
    {"HKEY_CURRENT_CONFIG", RegistryRoot::CurrentConfig},
    {"HKEY_DYN_DATA", RegistryRoot::DynData},
}};

} // namespace

RegistryRoot RegistryRootOfPath(std::string_view path) {
    const auto slash = path.find('\\');
    if (slash == std::string_view::npos)
        return RegistryRoot::CurrentUser;
    const std::string head = upperAscii(path.substr(0, slash));
    for (const auto& [name, root] : rootNames)
        if (head == name)
            return root;
    return RegistryRoot::CurrentUser;
}

std::string SubKeyOfPath(std::string_view path) {
    const auto slash = path.find('\\');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string_view RegistryRootName(RegistryRoot root) {
    for (const auto& [name, value] : rootNames)
        if (value == root)
            return name;
    return {};
}

RegistryValuePlace SplitRegistryValuePath(std::string_view valuePath) {
    RegistryValuePlace place{RegistryRootOfPath(valuePath), {}, {}};
    const std::string rest = SubKeyOfPath(valuePath);
    const auto lastSlash = rest.rfind('\\');
    place.keyFolder = lastSlash == std::string::npos ? std::string() : rest.substr(0, lastSlash + 1);
    place.valueName = rest.substr(place.keyFolder.size());
    for (auto marker = place.valueName.find("%$%"); marker != std::string::npos;
         marker = place.valueName.find("%$%", marker + 1))
        place.valueName.replace(marker, 3, "\\");
    return place;
}

std::string ShownKeyPath(const RegistryValuePlace& place) {
    return std::string(RegistryRootName(place.root)) + "\\" + place.subkey();
}
