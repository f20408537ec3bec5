#pragma once
// What the banner removal needs of a loaded page, without the browser's interfaces:
// elements found by tag name, their declared attributes, and taking one out. The
// browser's document is adapted to this by the Win32 layer, tests build pages of their
// own. Any of these may throw when the page refuses; the caller's work ends there.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class PageElements;

class PageElement {
public:
    virtual ~PageElement() = default;
    // The attribute's value as text, its name matched without regard to case; nothing
    // when the element has no such attribute.
    virtual std::optional<std::string> attribute(std::string_view name) = 0;
    // The element's descendants with the tag name, in document order.
    virtual std::unique_ptr<PageElements> elementsByTagName(std::string_view tagName) = 0;
    // Replaces the element's outer HTML by the empty text: the element and everything
    // inside it leave the page.
    virtual void remove() = 0;
};

// A collection of elements. It may be a live view of the page, so that removing an
// element shifts the ones after it.
class PageElements {
public:
    virtual ~PageElements() = default;
    virtual std::size_t length() = 0;
    // Nothing when there is no element at the index (any more).
    virtual std::unique_ptr<PageElement> item(std::size_t index) = 0;
};

class PageDocument {
public:
    virtual ~PageDocument() = default;
    // Every element of the page with the tag name, in document order.
    virtual std::unique_ptr<PageElements> elementsByTagName(std::string_view tagName) = 0;
};
