#include "protection/PopupBlocker/BrowserPage.h"

#include <stdexcept>
#include <string>

#include "protection/PopupBlocker/ComText.h"

namespace {

void check(HRESULT result, const char* call) {
    if (FAILED(result))
        throw std::runtime_error(std::string(call) + " failed");
}

template <class Interface>
ComPointer<Interface> required(ComPointer<Interface> object, const char* call) {
    if (!object)
        throw std::runtime_error(std::string(call) + " gave nothing");
    return object;
}

class HtmlElements : public PageElements {
public:
    explicit HtmlElements(ComPointer<IHTMLElementCollection> collection) : collection_(std::move(collection)) {}
    std::size_t length() override;
    std::unique_ptr<PageElement> item(std::size_t index) override;

private:
    ComPointer<IHTMLElementCollection> collection_;
};

class HtmlElement : public PageElement {
public:
    explicit HtmlElement(ComPointer<IHTMLElement> element) : element_(std::move(element)) {}
    std::optional<std::string> attribute(std::string_view name) override;
    std::unique_ptr<PageElements> elementsByTagName(std::string_view tagName) override;
    void remove() override;

private:
    ComPointer<IHTMLElement> element_;
};

std::unique_ptr<PageElements> elementsOf(HRESULT result, ComPointer<IHTMLElementCollection> collection) {
    check(result, "getElementsByTagName");
    return std::make_unique<HtmlElements>(required(std::move(collection), "getElementsByTagName"));
}

std::size_t HtmlElements::length() {
    long length = 0;
    check(collection_->get_length(&length), "IHTMLElementCollection::get_length");
    return length > 0 ? static_cast<std::size_t>(length) : 0;
}

std::unique_ptr<PageElement> HtmlElements::item(std::size_t index) {
    VARIANT name;
    VariantInit(&name);
    name.vt = VT_I4;
    name.lVal = static_cast<LONG>(index);
    VARIANT subIndex;
    VariantInit(&subIndex);
    subIndex.vt = VT_I4;
    subIndex.lVal = 0;
    ComPointer<IDispatch> item;
    check(collection_->item(name, subIndex, item.put()), "IHTMLElementCollection::item");
    if (!item)
        return nullptr;
    return std::make_unique<HtmlElement>(required(item.as<IHTMLElement>(), "IHTMLElement"));
}

std::optional<std::string> HtmlElement::attribute(std::string_view name) {
    VARIANT value;
    VariantInit(&value);
    // Flags 0: the name is matched without regard to case.
    check(element_->getAttribute(Bstr(name).get(), 0, &value), "IHTMLElement::getAttribute");
    std::optional<std::string> text = variantText(value);
    VariantClear(&value);
    return text;
}

std::unique_ptr<PageElements> HtmlElement::elementsByTagName(std::string_view tagName) {
    const auto element = required(element_.as<IHTMLElement2>(), "IHTMLElement2");
    ComPointer<IHTMLElementCollection> collection;
    const HRESULT result = element->getElementsByTagName(Bstr(tagName).get(), collection.put());
    return elementsOf(result, std::move(collection));
}

void HtmlElement::remove() { check(element_->put_outerHTML(Bstr("").get()), "IHTMLElement::put_outerHTML"); }

} // namespace

BrowserPage::BrowserPage(IWebBrowser2& browser) {
    ComPointer<IDispatch> document;
    check(browser.get_Document(document.put()), "IWebBrowser2::get_Document");
    document_ = required(document.as<IHTMLDocument3>(), "IHTMLDocument3");
}

std::unique_ptr<PageElements> BrowserPage::elementsByTagName(std::string_view tagName) {
    ComPointer<IHTMLElementCollection> collection;
    const HRESULT result = document_->getElementsByTagName(Bstr(tagName).get(), collection.put());
    return elementsOf(result, std::move(collection));
}

bool completesWholePage(IWebBrowser2& browser, IDispatch* frame) {
    if (!frame)
        return true;
    // COM keeps one identity per object: the IUnknown of each side.
    return ComPointer<IWebBrowser2>(&browser).as<IUnknown>().get() == ComPointer<IDispatch>(frame).as<IUnknown>().get();
}
