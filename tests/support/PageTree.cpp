#include "support/PageTree.h"

#include <algorithm>

namespace testsupport {
namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return upper(x) == upper(y); });
}

} // namespace

PageNode& PageNode::add(std::string tagName, Attributes attributes) {
    auto child = std::make_shared<PageNode>(std::move(tagName), std::move(attributes));
    child->parent_ = this;
    children_.push_back(child);
    return *child;
}

std::optional<std::string> PageNode::attribute(std::string_view name) const {
    for (const auto& [key, value] : attributes_)
        if (sameName(key, name))
            return value;
    return std::nullopt;
}

std::vector<std::shared_ptr<PageNode>> PageNode::descendants(std::string_view tagName) const {
    std::vector<std::shared_ptr<PageNode>> found;
    for (const auto& child : children_) {
        if (tagName == "*" || sameName(child->tagName_, tagName))
            found.push_back(child);
        for (auto& below : child->descendants(tagName))
            found.push_back(std::move(below));
    }
    return found;
}

void PageNode::removeFromPage() {
    if (!parent_)
        return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                  [this](const std::shared_ptr<PageNode>& node) { return node.get() == this; }),
                   siblings.end());
    parent_ = nullptr;
}

bool PageNode::inPage() const {
    const PageNode* node = this;
    while (node->parent_)
        node = node->parent_;
    return node->isRoot_;
}

PageTree::PageTree() : root_(std::make_shared<PageNode>("BODY", PageNode::Attributes{})) { root_->isRoot_ = true; }

std::string PageTree::ids() const {
    std::string ids;
    for (const auto& node : root_->descendants("*"))
        ids += (ids.empty() ? "" : " ") + node->attribute("id").value_or("?");
    return ids;
}

} // namespace testsupport
