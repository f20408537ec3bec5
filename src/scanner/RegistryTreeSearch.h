#pragma once
// The search for keys known only by their name: walks registry subtrees and tests
// the names of every key's direct subkeys before descending into the first of them.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "scanner/RegistryPath.h"

// The subtrees searched: the four where class registrations and browser add-ons live,
// or, for a deep search, five roots whole (an empty key path).
std::vector<std::pair<RegistryRoot, std::string>> RegistrySearchSubtrees(bool deepSearch);

class RegistryTreeSearch {
public:
    struct Hooks {
        // The names of the subkeys of a key, in registry order; nullopt when the key
        // does not exist, an empty list when it exists but cannot be read.
        std::function<std::optional<std::vector<std::string>>(RegistryRoot, const std::string& keyPath)> subkeysOf;
        // Called for every subkey name tested, with its full path (root name first).
        std::function<void(const std::string& fullPath)> keyTested;
        // The threat of the deep-search signature with this key name, if there is one.
        std::function<std::optional<std::string>(const std::string& name)> threatOfName;
        std::function<void(const std::string& upperCasedFullPath, const std::string& threat)> matchFound;
        std::function<bool()> stopRequested;
        std::function<void()> processMessages;
    };

    explicit RegistryTreeSearch(Hooks hooks) : hooks_(std::move(hooks)) {}

    // Searches one subtree; an empty key path stands for the whole root.
    void SearchRegistryTree(RegistryRoot root, const std::string& keyPath);

private:
    Hooks hooks_;
};
