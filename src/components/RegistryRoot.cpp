#include "components/RegistryRoot.h"

#include <array>
#include <string>
#include <utility>

#include "components/AsciiCase.h"

namespace {

constexpr std::array<std::pair<RegistryRoot, std::string_view>, 7> rootNames{{
    {RegistryRoot::ClassesRoot, "HKEY_CLASSES_ROOT"},
    {RegistryRoot::CurrentUser, "HKEY_CURRENT_USER"},
    {RegistryRoot::LocalMachine, "HKEY_LOCAL_MACHINE"},
    {RegistryRoot::Users, "HKEY_USERS"},
    {RegistryRoot::PerformanceData, "HKEY_PERFORMANCE_DATA"},
    {RegistryRoot::CurrentConfig, "HKEY_CURRENT_CONFIG"},
    {RegistryRoot::DynData, "HKEY_DYN_DATA"},
}};

} // namespace

std::string_view registryRootName(RegistryRoot root) {
    for (const auto& [candidate, name] : rootNames)
        if (candidate == root)
            return name;
    return {};
}

std::optional<RegistryRoot> keyPathRoot(std::string_view name) {
    const std::string upper = upperAscii(name);
    for (const auto& [root, rootName] : rootNames)
        if (upper == rootName && root != RegistryRoot::PerformanceData)
            return root;
    return std::nullopt;
}
