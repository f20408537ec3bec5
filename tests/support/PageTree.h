#pragma once
// A small page of elements for the banner-removal tests: tag names, attributes and
// children, found by tag name in document order as a browser's collections find them.
// Each element carries an "id" so that a test can say what is left of the page.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

class PageNode {
public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;

    PageNode(std::string tagName, Attributes attributes)
        : tagName_(std::move(tagName)), attributes_(std::move(attributes)) {}

    // A new last child.
    PageNode& add(std::string tagName, Attributes attributes = {});
    // The value of the attribute, its name compared without regard to case.
    std::optional<std::string> attribute(std::string_view name) const;
    // The descendants with the tag name ("*" for all), in document order.
    std::vector<std::shared_ptr<PageNode>> descendants(std::string_view tagName) const;
    // Takes the element and what it holds out of the page (its outer HTML set to "").
    void removeFromPage();
    // False once the element or one of its ancestors has left the page.
    bool inPage() const;

private:
    std::string tagName_;
    Attributes attributes_;
    std::vector<std::shared_ptr<PageNode>> children_;
    PageNode* parent_ = nullptr;
    bool isRoot_ = false;
    friend class PageTree;
};

class PageTree {
public:
    PageTree();
    PageNode& body() { return *root_; }
    const std::shared_ptr<PageNode>& root() const { return root_; }
    // The ids of the elements left, in document order, separated by spaces.
    std::string ids() const;

private:
    std::shared_ptr<PageNode> root_;
};

} // namespace testsupport
