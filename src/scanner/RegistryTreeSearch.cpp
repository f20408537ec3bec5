#include "scanner/RegistryTreeSearch.h"

#include "signatures/SignatureKey.h"

std::vector<std::pair<RegistryRoot, std::string>> RegistrySearchSubtrees(bool deepSearch) {
    if (deepSearch)
        return {{RegistryRoot::ClassesRoot, ""},
                {RegistryRoot::CurrentUser, ""},
                {RegistryRoot::LocalMachine, ""},
                {RegistryRoot::Users, ""},
                {RegistryRoot::CurrentConfig, ""}};
    return {{RegistryRoot::ClassesRoot, "CLSID"},
            {RegistryRoot::ClassesRoot, "TYPELIB"},
            {RegistryRoot::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects"},
            {RegistryRoot::LocalMachine, "SOFTWARE\\Classes\\CLSID"}};
}

void RegistryTreeSearch::SearchRegistryTree(RegistryRoot root, const std::string& keyPath) {
    // An empty subkey name leaves two backslashes in a row in the paths below it;
    // such a path names no key of its own.
    if (keyPath.find("\\\\") != std::string::npos || hooks_.stopRequested())
        return;
    hooks_.processMessages();
    const auto subkeys = hooks_.subkeysOf(root, keyPath);
    if (!subkeys)
        return;

    const std::string prefix = std::string(registryRootName(root)) + "\\" + (keyPath.empty() ? "" : keyPath + "\\");
    for (const std::string& name : *subkeys) {
        if (hooks_.stopRequested())
            break;
        const std::string fullPath = prefix + name;
        hooks_.keyTested(fullPath);
        if (const auto threat = hooks_.threatOfName(name))
            hooks_.matchFound(upperAscii(fullPath), *threat);
    }
    for (const std::string& name : *subkeys) {
        if (hooks_.stopRequested())
            break;
        SearchRegistryTree(root, keyPath.empty() ? name : keyPath + "\\" + name);
    }
    hooks_.processMessages();
}
