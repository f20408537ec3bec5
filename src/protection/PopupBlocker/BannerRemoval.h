#pragma once
// Taking banner-sized inline frames and linked images out of a loaded page.
#include <string_view>

#include "protection/PopupBlocker/PageModel.h"

// The element's attributes "Width" and "Height" declare a banner size.
bool IsBanner(PageElement& element);

// For every element with the tag name: the element itself when it is a banner,
// otherwise its first IMG descendant when that one is. The elements are taken before
// any is removed, so a removal cannot make the pass skip the element after it.
void RemoveBanners(PageDocument& document, std::string_view tagName);

// What a finished document goes through: inline frames first, then links.
void RemoveAdvertisingBanners(PageDocument& document);
