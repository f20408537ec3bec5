#include "protection/PopupBlocker/BannerSizes.h"

#include "settings/IniFile.h"

#include <algorithm>

bool isBannerSize(int width, int height) {
    return std::any_of(bannerSizes.begin(), bannerSizes.end(),
                       [&](const BannerSize& size) { return size.width == width && size.height == height; });
}

bool isBannerDeclaration(const std::optional<std::string>& width, const std::optional<std::string>& height) {
    if (!width || !height)
        return false;
    const std::optional<int> w = parseDecimalInteger(*width);
    const std::optional<int> h = parseDecimalInteger(*height);
    return w && h && isBannerSize(*w, *h);
}
