#include "BannerPages.h"
#include "protection/PopupBlocker/BannerRemoval.h"
#include "protection/PopupBlocker/BrowserPage.h"
#include "support/BrowserStandIns.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

using testsupport::PageTree;
using testsupport::StandInBrowser;

void removeFromBrowserPage(const std::function<void(PageTree&)>& build, PageTree& page) {
    build(page);
    const auto browser = StandInBrowser::create();
    browser->setDocument(testsupport::standInDocument(page));
    BrowserPage document(*browser.get());
    RemoveAdvertisingBanners(document);
}

TEST(BrowserPage, RemovesThroughTheDocumentInterfaces) {
    struct Case {
        const char* name;
        void (*build)(PageTree&);
        const char* kept;
    };
    const Case cases[] = {
        {"mixed", bannerpages::buildMixedPage, bannerpages::mixedPageKept},
        {"adjacent", bannerpages::buildAdjacentBanners, bannerpages::adjacentBannersKept},
    };
    for (const Case& c : cases) {
        PageTree page;
        removeFromBrowserPage(c.build, page);
        EXPECT_EQ(page.ids(), c.kept) << c.name;
    }
}

TEST(BrowserPage, AFailingCallEndsThePassWithWhatWasRemovedGone) {
    PageTree page;
    EXPECT_THROW(removeFromBrowserPage(bannerpages::buildRaisingPage, page), std::runtime_error);
    EXPECT_EQ(page.ids(), bannerpages::raisingPageKept);
}

TEST(BrowserPage, AWindowWithoutAnHtmlDocumentIsRefused) {
    const auto browser = StandInBrowser::create();
    EXPECT_THROW(BrowserPage{*browser.get()}, std::runtime_error);
    // A document object that is no HTML document.
    browser->setDocument(ComPointer<IDispatch>(static_cast<IWebBrowser2*>(StandInBrowser::create().get())));
    EXPECT_THROW(BrowserPage{*browser.get()}, std::runtime_error);
}

} // namespace
