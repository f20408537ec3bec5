#include "workshop/HomepageStore.h"

#include <windows.h>

#include "workshop/RegistryReader.h"

namespace {

constexpr const char* valueName = "editHomepage.Text";

std::string executableBaseName() {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string name(path, length < MAX_PATH ? length : 0);
    name = name.substr(name.find_last_of("\\/") + 1);
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

} // namespace

HomepageStore::HomepageStore() : key_("Software\\" + executableBaseName() + "\\Vozevezi Dozuri Zuro") {}

std::optional<std::string> HomepageStore::load() const {
    // A value of another type reads as no stored text.
    try {
        return RegistryReader(HKEY_CURRENT_USER, key_).text(valueName);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void HomepageStore::save(const std::string& homepage) const {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueExA(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(homepage.c_str()),
                   static_cast<DWORD>(homepage.size() + 1));
    RegCloseKey(key);
}
