#pragma once
// Keeps the start page the user wants between runs: the registry value
// "editHomepage.Text" of the workshop's placement key under HKEY_CURRENT_USER.
#include <optional>
#include <string>

class HomepageStore {
public:
    // The program's own key: "Software\" + the executable's name without extension +
    // "\Vozevezi Dozuri Zuro".
    HomepageStore();
    // A key of the caller's (below HKEY_CURRENT_USER).
    explicit HomepageStore(std::string key) : key_(std::move(key)) {}

    std::optional<std::string> load() const;
    // Failures are ignored, as for every stored preference.
    void save(const std::string& homepage) const;

    const std::string& key() const { return key_; }

private:
    std::string key_;
};
