#pragma once
// The registry's roots and their long names ("HKEY_LOCAL_MACHINE"), one table for the
// whole program. Registry paths are one string: a root name, a backslash, the subkey.
#include <optional>
#include <string_view>

enum class RegistryRoot {
    ClassesRoot,
    CurrentUser,
    LocalMachine,
    Users,
    PerformanceData,
    CurrentConfig,
    DynData,
};

// "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", ...
std::string_view registryRootName(RegistryRoot root);

// The root a long name stands for, compared upper-cased (a to z); nothing for any other
// name. HKEY_PERFORMANCE_DATA is not a key path's root: it is reached by handle only,
// so it gives nothing too.
std::optional<RegistryRoot> keyPathRoot(std::string_view name);
