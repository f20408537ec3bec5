#include "workshop/HomepageStore.h"

#include <windows.h>

#include "components/ProgramFolder.h"
#include "components/RegistryKey.h"
#include "workshop/RegistryReader.h"

namespace {

constexpr const char* valueName = "editHomepage.Text";

std::string executableBaseName() {
    std::string name = RunningExecutablePath();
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
    RegistryKey::create(HKEY_CURRENT_USER, key_, KEY_SET_VALUE).writeText(valueName, homepage);
}
