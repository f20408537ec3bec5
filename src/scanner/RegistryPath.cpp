/*
 * Takes signature paths apart into root, key and value name, and puts root and key together again
 * for display. The functions work on text alone and open no key.
 */
#include "scanner/RegistryPath.h"

RegistryRoot RegistryRootOfPath(std::string_view path) {
    const auto slash = path.find('\\');
    if (slash == std::string_view::npos)
        return RegistryRoot::CurrentUser;
    return keyPathRoot(path.substr(0, slash)).value_or(RegistryRoot::CurrentUser);
}

std::string SubKeyOfPath(std::string_view path) {
    const auto slash = path.find('\\');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

RegistryValuePlace SplitRegistryValuePath(std::string_view valuePath) {
    RegistryValuePlace place{RegistryRootOfPath(valuePath), {}, {}};
    const std::string rest = SubKeyOfPath(valuePath);
    // Without a backslash in the rest, the value belongs to the root itself and the key folder
    // stays empty.
    const auto lastSlash = rest.rfind('\\');
    place.keyFolder = lastSlash == std::string::npos ? std::string() : rest.substr(0, lastSlash + 1);
    place.valueName = rest.substr(place.keyFolder.size());
    for (auto marker = place.valueName.find("%$%"); marker != std::string::npos;
         marker = place.valueName.find("%$%", marker + 1))
        place.valueName.replace(marker, 3, "\\");
    return place;
}

std::string ShownKeyPath(const RegistryValuePlace& place) {
    return std::string(registryRootName(place.root)) + "\\" + place.subkey();
}
