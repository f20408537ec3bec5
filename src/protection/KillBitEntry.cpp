#include "protection/KillBitEntry.h"

std::optional<KillBitKey> killBitKey(std::string_view entry) {
    const auto slash = entry.find('\\');
    if (slash == std::string_view::npos || slash + 1 == entry.size())
        return std::nullopt;
    return KillBitKey{std::string(entry.substr(0, slash)), std::string(entry.substr(slash + 1))};
}

std::string killBitClsid(std::string_view entry) {
    const auto slash = entry.rfind('\\');
    return std::string(slash == std::string_view::npos ? entry : entry.substr(slash + 1));
}

std::string killBitFailureMessage(std::string_view entry) {
    return "Unable to set the kill bit for ActiveX with CLSID: " + killBitClsid(entry);
}
