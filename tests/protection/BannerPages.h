#pragma once
// The pages the banner-removal tests run over, natively through the page model and
// under Wine through the browser's document interfaces.
#include "support/PageTree.h"

namespace bannerpages {

// One element of every kind the removal must tell apart; what stays is keptIds.
inline void buildMixedPage(testsupport::PageTree& page) {
    auto& body = page.body();
    body.add("IFRAME", {{"id", "bannerFrame"}, {"width", "468"}, {"height", "60"}});
    body.add("IFRAME", {{"id", "tallFrame"}, {"WIDTH", "468"}, {"Height", "61"}});
    body.add("IFRAME", {{"id", "widthOnly"}, {"width", "468"}});
    body.add("IFRAME", {{"id", "percent"}, {"width", "100%"}, {"height", "60"}});
    body.add("IFRAME", {{"id", "pixels"}, {"width", "468px"}, {"height", "60"}});
    // Markup inside a frame element: its first image is looked at as a link's is.
    body.add("IFRAME", {{"id", "frameWithImage"}}).add("IMG", {{"id", "imageInFrame"}, {"width", "120"}, {"height", "600"}});
    body.add("A", {{"id", "linkedBanner"}}).add("IMG", {{"id", "bannerImage"}, {"width", "88"}, {"height", "31"}});
    auto& secondImageLink = body.add("A", {{"id", "smallFirst"}});
    secondImageLink.add("IMG", {{"id", "smallImage"}, {"width", "16"}, {"height", "16"}});
    secondImageLink.add("IMG", {{"id", "laterBanner"}, {"width", "468"}, {"height", "60"}});
    body.add("A", {{"id", "bannerLink"}, {"width", "728"}, {"height", "90"}})
        .add("IMG", {{"id", "insideBannerLink"}});
    body.add("A", {{"id", "plainLink"}});
    body.add("DIV", {{"id", "div"}, {"width", "468"}, {"height", "60"}});
}
inline constexpr const char* mixedPageKept =
    "tallFrame widthOnly percent pixels frameWithImage linkedBanner smallFirst smallImage laterBanner plainLink div";

// Banner frames side by side: in a live collection each removal moves the next one
// to the index just handled.
inline void buildAdjacentBanners(testsupport::PageTree& page) {
    for (const char* id : {"first", "second", "third"})
        page.body().add("IFRAME", {{"id", id}, {"width", "300"}, {"height", "250"}});
    page.body().add("IFRAME", {{"id", "last"}, {"width", "1"}, {"height", "1"}});
}
inline constexpr const char* adjacentBannersKept = "last";

// A page that gives up at its second frame: the first is gone, the third stays.
inline void buildRaisingPage(testsupport::PageTree& page) {
    page.body().add("IFRAME", {{"id", "removedFirst"}, {"width", "468"}, {"height", "60"}});
    page.body().add("IFRAME", {{"id", "raising"}, {"raises", "1"}});
    page.body().add("IFRAME", {{"id", "neverReached"}, {"width", "468"}, {"height", "60"}});
    page.body().add("A", {{"id", "linkNeverReached"}}).add("IMG", {{"id", "imageNeverReached"}, {"width", "88"}, {"height", "31"}});
}
inline constexpr const char* raisingPageKept = "raising neverReached linkNeverReached imageNeverReached";

} // namespace bannerpages
