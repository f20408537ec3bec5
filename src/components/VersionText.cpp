#include "components/VersionText.h"

#include <array>
#include <cstdio>

std::string versionStringKey(int index) {
    static constexpr std::array<const char*, versionStringKeyCount> keys = {
        "Comments",        "CompanyName",      "FileDescription", "FileVersion",
        "InternalName",    "LegalCopyright",   "LegalTrademarks", "OriginalFileName",
        "PrivateBuild",    "ProductName",      "ProductVersion",  "SpecialBuild"};
    if (index < 0 || index >= versionStringKeyCount)
        return {};
    return keys[static_cast<std::size_t>(index)];
}

std::string translationText(std::uint32_t translation) {
    char text[9];
    std::snprintf(text, sizeof text, "%4.4x%4.4x", static_cast<unsigned>(translation & 0xFFFFu),
                  static_cast<unsigned>(translation >> 16));
    return text;
}
