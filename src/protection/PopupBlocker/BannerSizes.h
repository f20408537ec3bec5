#pragma once
// The standard sizes of advertising banners and the test of an element's declared size.
#include <array>
#include <optional>
#include <string>

struct BannerSize {
    int width;
    int height;
};

// In the order of the published table; its last pair repeats the sixth.
inline constexpr std::array<BannerSize, 12> bannerSizes = {{
    {468, 60}, {120, 600}, {160, 600}, {728, 90}, {234, 60}, {125, 125},
    {120, 60}, {300, 250}, {88, 31}, {120, 90}, {120, 240}, {125, 125},
}};

bool isBannerSize(int width, int height);

// True when both the declared width and height are present, are whole numbers and form
// a banner size. A size that is not a whole number ("100%", "468px", "") is no banner.
bool isBannerDeclaration(const std::optional<std::string>& width, const std::optional<std::string>& height);
