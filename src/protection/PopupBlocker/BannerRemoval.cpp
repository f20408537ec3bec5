#include "protection/PopupBlocker/BannerRemoval.h"

#include "protection/PopupBlocker/BannerSizes.h"

#include <vector>

namespace {

std::vector<std::unique_ptr<PageElement>> snapshot(PageElements& elements) {
    std::vector<std::unique_ptr<PageElement>> taken;
    const std::size_t count = elements.length();
    taken.reserve(count);
    for (std::size_t index = 0; index < count; ++index)
        if (auto element = elements.item(index))
            taken.push_back(std::move(element));
    return taken;
}

} // namespace

bool IsBanner(PageElement& element) {
    return isBannerDeclaration(element.attribute("Width"), element.attribute("Height"));
}

void RemoveBanners(PageDocument& document, std::string_view tagName) {
    for (const auto& element : snapshot(*document.elementsByTagName(tagName))) {
        if (IsBanner(*element)) {
            element->remove();
            continue;
        }
        const auto images = element->elementsByTagName("IMG");
        if (images->length() == 0)
            continue;
        const auto firstImage = images->item(0);
        if (firstImage && IsBanner(*firstImage))
            firstImage->remove();
    }
}

void RemoveAdvertisingBanners(PageDocument& document) {
    RemoveBanners(document, "IFRAME");
    RemoveBanners(document, "A");
}
