/*
 * Runs the banner removal over a page model kept in memory, so no browser is needed. TreeDocument,
 * TreeElements and TreeElement put the page interfaces over the shared nodes of a PageTree;
 * collections hand out elements, and elements hand out collections below themselves. A removal
 * changes the tree at once, and the ids left in it are compared with the list kept beside each
 * page. The size table, the reading of width and height and the address prefix are checked
 * directly.
 */
#include "BannerPages.h"
#include "protection/PopupBlocker/BannerRemoval.h"
#include "protection/PopupBlocker/BannerSizes.h"
#include "protection/PopupBlocker/BrowserAddress.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using testsupport::PageNode;
using testsupport::PageTree;

// The page model over a PageTree, with live collections as a browser's.
class TreeElements : public PageElements {
public:
    TreeElements(std::shared_ptr<PageNode> owner, std::string tagName)
        : owner_(std::move(owner)), tagName_(std::move(tagName)) {}
    // Searches the tree anew on each call, so the length shrinks as soon as an element is removed.
    // A stored list would hide the index shifts the removal has to cope with.
    std::size_t length() override { return owner_->descendants(tagName_).size(); }
    std::unique_ptr<PageElement> item(std::size_t index) override;

private:
    std::shared_ptr<PageNode> owner_;
    std::string tagName_;
};

class TreeElement : public PageElement {
public:
    explicit TreeElement(std::shared_ptr<PageNode> node) : node_(std::move(node)) {}
    std::optional<std::string> attribute(std::string_view name) override {
        // A node marked "raises" throws whichever attribute is asked for, which lets a page fail
        // in the middle of a removal.
        if (node_->attribute("raises"))
            throw std::runtime_error("the page gave up");
        return node_->attribute(name);
    }
    std::unique_ptr<PageElements> elementsByTagName(std::string_view tagName) override {
        return std::make_unique<TreeElements>(node_, std::string(tagName));
    }
    void remove() override { node_->removeFromPage(); }

private:
    std::shared_ptr<PageNode> node_;
};

// Defined down here because it needs the complete TreeElement. An index past the end gives null,
// which can happen once the collection has shrunk.
std::unique_ptr<PageElement> TreeElements::item(std::size_t index) {
    const auto found = owner_->descendants(tagName_);
    return index < found.size() ? std::make_unique<TreeElement>(found[index]) : nullptr;
}

class TreeDocument : public PageDocument {
public:
    explicit TreeDocument(const PageTree& page) : root_(page.root()) {}
    std::unique_ptr<PageElements> elementsByTagName(std::string_view tagName) override {
        return std::make_unique<TreeElements>(root_, std::string(tagName));
    }

private:
    std::shared_ptr<PageNode> root_;
};

TEST(BannerSizes, EveryTablePairIsABannerAndNothingElse) {
    for (const BannerSize& size : bannerSizes)
        EXPECT_TRUE(isBannerSize(size.width, size.height)) << size.width << "x" << size.height;
    EXPECT_EQ(bannerSizes.front().width, 468);
    // The last entry repeats the sixth, so the table holds one pair twice.
    EXPECT_EQ(bannerSizes.back().width, bannerSizes[5].width);
    EXPECT_EQ(bannerSizes.back().height, bannerSizes[5].height);
    EXPECT_FALSE(isBannerSize(468, 61));
    // Width and height are not interchangeable: 468 by 60 is a banner, 60 by 468 is not.
    EXPECT_FALSE(isBannerSize(60, 468));
    EXPECT_FALSE(isBannerSize(0, 0));
}

TEST(BannerSizes, OnlyTwoWholeNumbersDeclareABanner) {
    struct Case {
        std::optional<std::string> width, height;
        bool banner;
    };
    // A leading plus is accepted, but a blank, unit, percent sign or decimal point is not.
    // 99999999999 does not fit a 32-bit integer and must be refused, not cut down to some other
    // number.
    const Case cases[] = {
        {"468", "60", true},     {"88", "31", true},        {"+125", "125", true},
        {"468", std::nullopt, false}, {std::nullopt, "60", false}, {std::nullopt, std::nullopt, false},
        {"468", "", false},      {"100%", "60", false},     {"468px", "60", false},
        {" 468", "60", false},   {"468.0", "60", false},    {"-468", "60", false},
        {"99999999999", "60", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isBannerDeclaration(c.width, c.height), c.banner)
            << c.width.value_or("(none)") << " x " << c.height.value_or("(none)");
}

TEST(BannerRemoval, TakesOutBannerFramesAndTheFirstImageOfLinks) {
    PageTree page;
    bannerpages::buildMixedPage(page);
    TreeDocument document(page);
    RemoveAdvertisingBanners(document);
    // In the link smallFirst the first image is 16 by 16, so the 468 by 60 image after it stays
    // too: only the first one decides.
    EXPECT_EQ(page.ids(), bannerpages::mixedPageKept);
}

TEST(BannerRemoval, ARemovalDoesNotHideTheNextElementOfALiveCollection) {
    PageTree page;
    bannerpages::buildAdjacentBanners(page);
    TreeDocument document(page);
    // After "first" is removed, "second" moves to index 0. A walk that went on to index 1 would
    // meet "third" and leave "second" on the page.
    RemoveBanners(document, "IFRAME");
    EXPECT_EQ(page.ids(), bannerpages::adjacentBannersKept);
}

TEST(BannerRemoval, APageThatGivesUpKeepsWhatWasRemovedBefore) {
    PageTree page;
    bannerpages::buildRaisingPage(page);
    TreeDocument document(page);
    // The exception must reach the caller, and the frame removed before it is not put back.
    EXPECT_THROW(RemoveAdvertisingBanners(document), std::runtime_error);
    EXPECT_EQ(page.ids(), bannerpages::raisingPageKept);
}

TEST(BrowserAddress, HttpPrefixInAnyCase) {
    EXPECT_TRUE(hasHttpPrefix("http://www.example.com/"));
    EXPECT_TRUE(hasHttpPrefix("HTTPS://www.example.com/"));
    EXPECT_FALSE(hasHttpPrefix("about:blank"));
    EXPECT_FALSE(hasHttpPrefix("file:///C:/"));
    // Shorter than the prefix, so the comparison must cope with a text that ends early.
    EXPECT_FALSE(hasHttpPrefix("htt"));
    EXPECT_FALSE(hasHttpPrefix(""));
}

} // namespace
