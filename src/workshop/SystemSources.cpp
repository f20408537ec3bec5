#include "workshop/SystemSources.h"

#include <shlobj.h>

#include "components/SpecialFolder.h"

HKEY SystemSources::key(RegistryRoot root) const {
    switch (root) {
    case RegistryRoot::CurrentUser: return currentUser;
    case RegistryRoot::LocalMachine: return localMachine;
    case RegistryRoot::ClassesRoot: return classesRoot;
    case RegistryRoot::Users: return HKEY_USERS;
    case RegistryRoot::PerformanceData: return HKEY_PERFORMANCE_DATA;
    case RegistryRoot::CurrentConfig: return HKEY_CURRENT_CONFIG;
    case RegistryRoot::DynData: return HKEY_DYN_DATA;
    }
    return HKEY_CURRENT_USER;
}

std::vector<RegistryView> SystemSources::views(RegistryRoot root, const std::string& subkey) const {
    if (key(root) != registryRootHandle(root))
        return {RegistryView::Native};
    return registryViewsOf(root, subkey);
}

std::string SystemSources::keyPath(RegistryRoot root, const std::string& subkey) const {
    switch (root) {
    case RegistryRoot::CurrentUser: return currentUserPath + "\\" + subkey;
    case RegistryRoot::LocalMachine: return localMachinePath + "\\" + subkey;
    case RegistryRoot::ClassesRoot: return classesRootPath + "\\" + subkey;
    default: return std::string(registryRootName(root)) + "\\" + subkey;
    }
}

std::string SystemSources::iniFilePath(const std::string& fileName) const {
    if (fileName.find_first_of("\\/:") != std::string::npos)
        return fileName;
    return windowsFolder + "\\" + fileName;
}

SystemSources thisComputersSources() {
    SystemSources sources;
    sources.windowsFolder = windowsFolderPath();
    sources.systemFolder = systemFolderPath();
    sources.userStartupFolder = specialFolderPath(CSIDL_STARTUP);
    sources.commonStartupFolder = specialFolderPath(CSIDL_COMMON_STARTUP);
    return sources;
}
