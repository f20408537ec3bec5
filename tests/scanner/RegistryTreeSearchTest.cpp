/*
 * Drives RegistryTreeSearch over a registry held in a map and compares the logs its hooks leave
 * behind. For each key the search opens, it first tests all direct subkeys and then descends into
 * them one by one. The opened log holds paths relative to the root, while the tested and found
 * logs hold full paths with the root name. The order of the entries matters in every comparison.
 */
#include "scanner/RegistryTreeSearch.h"

#include <map>

#include <gtest/gtest.h>

namespace {

// A registry of key paths below one root; "" is the root itself.
class FakeRegistry {
public:
    // Each entry maps a key path to the names of its direct subkeys. A name that is listed without
    // an entry of its own acts as a key that cannot be opened.
    explicit FakeRegistry(std::map<std::string, std::vector<std::string>> keys) : keys_(std::move(keys)) {}

    // The hooks capture this, so the FakeRegistry has to outlive the search that uses them.
    RegistryTreeSearch::Hooks hooks() {
        RegistryTreeSearch::Hooks hooks;
        hooks.subkeysOf = [this](RegistryRoot, const std::string& path) -> std::optional<std::vector<std::string>> {
            // Logged before the lookup, so attempts to open a missing key show up as well.
            opened.push_back(path);
            const auto key = keys_.find(path);
            // No value means the key could not be opened; an existing key without subkeys gives an
            // empty list instead.
            if (key == keys_.end())
                return std::nullopt;
            return key->second;
        };
        hooks.keyTested = [this](const std::string& path) {
            tested.push_back(path);
            // Raises the flag during the given test, so the search can notice it only at its next
            // check.
            if (stopAfterTests && tested.size() == *stopAfterTests)
                stop = true;
        };
        // Compares exactly, with regard to case, which shows the spelling in which the search
        // hands over a name.
        hooks.threatOfName = [](const std::string& name) -> std::optional<std::string> {
            if (name == "{BAD}" || name == "badkey")
                return "Bad Threat";
            return std::nullopt;
        };
        hooks.matchFound = [this](const std::string& path, const std::string& threat) {
            found.push_back(path + " / " + threat);
        };
        hooks.stopRequested = [this] { return stop; };
        hooks.processMessages = [] {};
        return hooks;
    }

    std::vector<std::string> opened, tested, found;
    std::optional<std::size_t> stopAfterTests;
    bool stop = false;

private:
    std::map<std::string, std::vector<std::string>> keys_;
};

TEST(RegistryTreeSearchTest, TestsEveryDirectSubkeyBeforeDescendingDepthFirst) {
    // B is tested before A1, although A1 is opened before B: testing goes through a whole level,
    // descending goes depth first.
    FakeRegistry registry({{"CLSID", {"A", "B"}}, {"CLSID\\A", {"A1"}}, {"CLSID\\A\\A1", {}}, {"CLSID\\B", {}}});
    RegistryTreeSearch(registry.hooks()).SearchRegistryTree(RegistryRoot::ClassesRoot, "CLSID");
    EXPECT_EQ(registry.tested, (std::vector<std::string>{"HKEY_CLASSES_ROOT\\CLSID\\A", "HKEY_CLASSES_ROOT\\CLSID\\B",
                                                         "HKEY_CLASSES_ROOT\\CLSID\\A\\A1"}));
    EXPECT_EQ(registry.opened, (std::vector<std::string>{"CLSID", "CLSID\\A", "CLSID\\A\\A1", "CLSID\\B"}));
}

TEST(RegistryTreeSearchTest, ReportsEveryKeyOfTheNameUpperCasedAndStillDescendsIntoIt) {
    // The {bad} below badkey is not reported, because names reach threatOfName as they are stored;
    // only the reported path is upper-cased. The {BAD} inside another {BAD} shows that a match
    // does not end the descent.
    FakeRegistry registry({{"", {"badkey", "CLSID"}},
                           {"badkey", {"{bad}"}},
                           {"badkey\\{bad}", {}},
                           {"CLSID", {"{BAD}"}},
                           {"CLSID\\{BAD}", {"{BAD}"}},
                           {"CLSID\\{BAD}\\{BAD}", {}}});
    RegistryTreeSearch(registry.hooks()).SearchRegistryTree(RegistryRoot::ClassesRoot, "");
    // A top-level key of the root has one backslash after the root name.
    EXPECT_EQ(registry.found, (std::vector<std::string>{"HKEY_CLASSES_ROOT\\BADKEY / Bad Threat",
                                                        "HKEY_CLASSES_ROOT\\CLSID\\{BAD} / Bad Threat",
                                                        "HKEY_CLASSES_ROOT\\CLSID\\{BAD}\\{BAD} / Bad Threat"}));
}

TEST(RegistryTreeSearchTest, MissingKeysAndPathsWithADoubledBackslashAreSkipped) {
    // A subkey with an empty name gives "Software\" and, one level down, a path
    // with two backslashes in a row, which is not opened.
    FakeRegistry registry({{"Software", {"", "Gone"}}, {"Software\\", {"X"}}});
    // X is still tested under its doubled path, but that path is missing from the opened list.
    // Gone is opened without result and the search goes on.
    RegistryTreeSearch(registry.hooks()).SearchRegistryTree(RegistryRoot::LocalMachine, "Software");
    RegistryTreeSearch(registry.hooks()).SearchRegistryTree(RegistryRoot::LocalMachine, "Missing");
    EXPECT_EQ(registry.tested, (std::vector<std::string>{"HKEY_LOCAL_MACHINE\\Software\\",
                                                         "HKEY_LOCAL_MACHINE\\Software\\Gone",
                                                         "HKEY_LOCAL_MACHINE\\Software\\\\X"}));
    EXPECT_EQ(registry.opened, (std::vector<std::string>{"Software", "Software\\", "Software\\Gone", "Missing"}));
}

TEST(RegistryTreeSearchTest, AStopEndsTheSearchWithinOneKey) {
    FakeRegistry registry({{"", {"K1", "K2", "K3"}}, {"K1", {"K11", "K12"}}, {"K2", {}}, {"K3", {}},
                           {"K1\\K11", {}}, {"K1\\K12", {}}});
    // The stop comes while K2 is tested, so K3 is not tested and K1 is not opened, although the
    // root's list was already read.
    registry.stopAfterTests = 2;
    RegistryTreeSearch(registry.hooks()).SearchRegistryTree(RegistryRoot::CurrentUser, "");
    EXPECT_EQ(registry.tested, (std::vector<std::string>{"HKEY_CURRENT_USER\\K1", "HKEY_CURRENT_USER\\K2"}));
    EXPECT_EQ(registry.opened, (std::vector<std::string>{""}));
}

TEST(RegistryTreeSearchTest, LimitedSearchCoversFourSubtreesAndDeepSearchFiveRoots) {
    // The order is part of the check: both lists begin with ClassesRoot. An empty path, as in all
    // the deep entries, means that the search starts at the root itself.
    const auto limited = RegistrySearchSubtrees(false);
    ASSERT_EQ(limited.size(), 4u);
    EXPECT_EQ(limited[0], std::make_pair(RegistryRoot::ClassesRoot, std::string("CLSID")));
    EXPECT_EQ(limited[3], std::make_pair(RegistryRoot::LocalMachine, std::string("SOFTWARE\\Classes\\CLSID")));
    const auto deep = RegistrySearchSubtrees(true);
    ASSERT_EQ(deep.size(), 5u);
    for (const auto& [root, path] : deep)
        EXPECT_TRUE(path.empty());
    EXPECT_EQ(deep.front().first, RegistryRoot::ClassesRoot);
    EXPECT_EQ(deep.back().first, RegistryRoot::CurrentConfig);
}

} // namespace
