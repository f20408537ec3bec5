#include "signatures/DatabaseSettings.h"

#include "settings/IniFile.h"

namespace {

std::uint16_t keyWord(const IniFile& settings, const char* key, std::uint16_t builtIn) {
    const int value = settings.readInteger("Database", key, builtIn);
    return (value >= 0 && value <= 0xFFFF) ? static_cast<std::uint16_t>(value) : builtIn;
}

} // namespace

DatabaseKeys readDatabaseKeys(const IniFile& settings) {
    return {keyWord(settings, "StartKey", DefaultDatabaseKeys.StartKey),
            keyWord(settings, "MultKey", DefaultDatabaseKeys.MultKey),
            keyWord(settings, "AddKey", DefaultDatabaseKeys.AddKey)};
}
