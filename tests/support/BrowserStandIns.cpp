#include "support/BrowserStandIns.h"

#include <exdispid.h>

#include <algorithm>

namespace testsupport {
namespace {

BSTR bstrOf(const std::string& text) { return SysAllocString(std::wstring(text.begin(), text.end()).c_str()); }

std::string textOf(BSTR text) {
    const std::wstring wide(text ? text : L"", text ? SysStringLen(text) : 0);
    return std::string(wide.begin(), wide.end());
}

VARIANT byReference(VARIANT& value) {
    VARIANT reference;
    VariantInit(&reference);
    reference.vt = VT_BYREF | VT_VARIANT;
    reference.pvarVal = &value;
    return reference;
}

VARIANT cancelReference(VARIANT_BOOL& cancel) {
    VARIANT reference;
    VariantInit(&reference);
    reference.vt = VT_BYREF | VT_BOOL;
    reference.pboolVal = &cancel;
    return reference;
}

VARIANT textValue(const std::string& text) {
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = bstrOf(text);
    return value;
}

class StandInElement;

// The elements with a tag name below a node, found anew at every call.
class StandInElements final : public StandInObject<HtmlElementCollectionStub> {
public:
    StandInElements(std::shared_ptr<PageNode> owner, std::string tagName)
        : owner_(std::move(owner)), tagName_(std::move(tagName)) {}

    HRESULT STDMETHODCALLTYPE get_length(LONG* length) override {
        *length = static_cast<LONG>(owner_->descendants(tagName_).size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE item(VARIANT name, VARIANT, IDispatch** element) override;

private:
    std::shared_ptr<PageNode> owner_;
    std::string tagName_;
};

class StandInElement final : public StandInObject<HtmlElementStub, HtmlElement2Stub> {
public:
    explicit StandInElement(std::shared_ptr<PageNode> node) : node_(std::move(node)) {}

    HRESULT STDMETHODCALLTYPE getAttribute(BSTR name, LONG flags, VARIANT* value) override {
        VariantInit(value);
        if (node_->attribute("raises"))
            return E_FAIL;
        const std::string wanted = textOf(name);
        // Flag 1 asks for a lookup that respects case; the blocker never does.
        if ((flags & 1) != 0)
            return E_INVALIDARG;
        if (const auto text = node_->attribute(wanted)) {
            *value = textValue(*text);
            return S_OK;
        }
        value->vt = VT_NULL;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_outerHTML(BSTR html) override {
        if (SysStringLen(html) != 0)
            return E_NOTIMPL;
        node_->removeFromPage();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE getElementsByTagName(BSTR tagName, IHTMLElementCollection** elements) override {
        *elements = new StandInElements(node_, textOf(tagName));
        return S_OK;
    }

private:
    std::shared_ptr<PageNode> node_;
};

HRESULT STDMETHODCALLTYPE StandInElements::item(VARIANT name, VARIANT, IDispatch** element) {
    *element = nullptr;
    if (name.vt != VT_I4)
        return E_INVALIDARG;
    const auto found = owner_->descendants(tagName_);
    if (name.lVal < 0 || static_cast<std::size_t>(name.lVal) >= found.size())
        return S_OK;
    *element = static_cast<IHTMLElement*>(new StandInElement(found[static_cast<std::size_t>(name.lVal)]));
    return S_OK;
}

class StandInDocument final : public StandInObject<HtmlDocument3Stub> {
public:
    explicit StandInDocument(std::shared_ptr<PageNode> root) : root_(std::move(root)) {}

    HRESULT STDMETHODCALLTYPE getElementsByTagName(BSTR tagName, IHTMLElementCollection** elements) override {
        *elements = new StandInElements(root_, textOf(tagName));
        return S_OK;
    }

private:
    std::shared_ptr<PageNode> root_;
};

} // namespace

ULONG referencesOf(IUnknown* object) {
    object->AddRef();
    return object->Release();
}

ComPointer<IDispatch> standInDocument(const PageTree& page) {
    return ComPointer<IDispatch>::adopt(new StandInDocument(page.root()));
}

// --- connection point ---

ComPointer<StandInConnectionPoint> StandInConnectionPoint::create() {
    return ComPointer<StandInConnectionPoint>::adopt(new StandInConnectionPoint);
}

std::vector<ComPointer<IDispatch>> StandInConnectionPoint::sinks() const {
    std::vector<ComPointer<IDispatch>> sinks;
    for (const auto& [cookie, sink] : sinks_)
        sinks.push_back(sink);
    return sinks;
}

HRESULT STDMETHODCALLTYPE StandInConnectionPoint::GetConnectionInterface(IID* iid) {
    *iid = DIID_DWebBrowserEvents2;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE StandInConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
    void* events = nullptr;
    if (!sink || FAILED(sink->QueryInterface(DIID_DWebBrowserEvents2, &events)))
        return CONNECT_E_CANNOTCONNECT;
    *cookie = nextCookie_++;
    sinks_.emplace_back(*cookie, ComPointer<IDispatch>::adopt(static_cast<IDispatch*>(events)));
    return S_OK;
}

HRESULT STDMETHODCALLTYPE StandInConnectionPoint::Unadvise(DWORD cookie) {
    const auto found = std::find_if(sinks_.begin(), sinks_.end(), [&](const auto& entry) { return entry.first == cookie; });
    if (found == sinks_.end())
        return CONNECT_E_NOCONNECTION;
    sinks_.erase(found);
    return S_OK;
}

// --- browser ---

ComPointer<StandInBrowser> StandInBrowser::create(std::string location) {
    return ComPointer<StandInBrowser>::adopt(new StandInBrowser(std::move(location)));
}

StandInBrowser::StandInBrowser(std::string location)
    : location_(std::move(location)), events_(StandInConnectionPoint::create()) {}

HRESULT STDMETHODCALLTYPE StandInBrowser::get_LocationURL(BSTR* location) {
    *location = bstrOf(location_);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE StandInBrowser::get_Document(IDispatch** document) {
    *document = document_.get();
    if (*document)
        (*document)->AddRef();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE StandInBrowser::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
    *point = nullptr;
    if (iid != DIID_DWebBrowserEvents2)
        return CONNECT_E_NOCONNECTION;
    *point = events_.get();
    events_->AddRef();
    return S_OK;
}

void StandInBrowser::fire(DISPID member, std::vector<VARIANT>& reversedArguments) {
    DISPPARAMS parameters{reversedArguments.data(), nullptr, static_cast<UINT>(reversedArguments.size()), 0};
    for (const auto& sink : sinks())
        lastResult_ = sink->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, nullptr,
                                   nullptr, nullptr);
}

bool StandInBrowser::fireNewWindow2(bool cancel) {
    IDispatch* newWindow = nullptr;
    VARIANT_BOOL cancelFlag = cancel ? VARIANT_TRUE : VARIANT_FALSE;
    VARIANT target;
    VariantInit(&target);
    target.vt = VT_BYREF | VT_DISPATCH;
    target.ppdispVal = &newWindow;
    std::vector<VARIANT> arguments{cancelReference(cancelFlag), target};
    fire(DISPID_NEWWINDOW2, arguments);
    if (newWindow)
        newWindow->Release();
    return cancelFlag != VARIANT_FALSE;
}

void StandInBrowser::fireDocumentComplete(const std::string& url, IDispatch* completed) {
    VARIANT address = textValue(url);
    VARIANT frame;
    VariantInit(&frame);
    frame.vt = VT_DISPATCH;
    frame.pdispVal = completed ? completed : static_cast<IWebBrowser2*>(this);
    std::vector<VARIANT> arguments{byReference(address), frame};
    fire(DISPID_DOCUMENTCOMPLETE, arguments);
    VariantClear(&address);
}

bool StandInBrowser::fireBeforeNavigate2(const std::string& url, bool cancel) {
    VARIANT address = textValue(url);
    VARIANT flags;
    VariantInit(&flags);
    flags.vt = VT_I4;
    flags.lVal = 0;
    VARIANT targetFrame = textValue("");
    VARIANT postData;
    VariantInit(&postData);
    VARIANT headers = textValue("");
    VARIANT_BOOL cancelFlag = cancel ? VARIANT_TRUE : VARIANT_FALSE;
    VARIANT frame;
    VariantInit(&frame);
    frame.vt = VT_DISPATCH;
    frame.pdispVal = static_cast<IWebBrowser2*>(this);
    std::vector<VARIANT> arguments{cancelReference(cancelFlag), byReference(headers),     byReference(postData),
                                   byReference(targetFrame),    byReference(flags),       byReference(address),
                                   frame};
    fire(DISPID_BEFORENAVIGATE2, arguments);
    for (VARIANT* value : {&address, &targetFrame, &headers})
        VariantClear(value);
    return cancelFlag != VARIANT_FALSE;
}

// --- shell windows ---

ComPointer<StandInShellWindows> StandInShellWindows::create() {
    return ComPointer<StandInShellWindows>::adopt(new StandInShellWindows);
}

void StandInShellWindows::open(const ComPointer<StandInBrowser>& browser) {
    windows_.emplace_back(static_cast<IWebBrowser2*>(browser.get()));
}

void StandInShellWindows::close(const ComPointer<StandInBrowser>& browser) {
    IDispatch* window = static_cast<IWebBrowser2*>(browser.get());
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(),
                                  [&](const ComPointer<IDispatch>& open) { return open.get() == window; }),
                   windows_.end());
}

HRESULT STDMETHODCALLTYPE StandInShellWindows::get_Count(LONG* count) {
    if (FAILED(readFailure_))
        return readFailure_;
    *count = static_cast<LONG>(windows_.size());
    return S_OK;
}

HRESULT STDMETHODCALLTYPE StandInShellWindows::Item(VARIANT index, IDispatch** window) {
    *window = nullptr;
    if (FAILED(readFailure_))
        return readFailure_;
    if (index.vt != VT_I4 || index.lVal < 0 || static_cast<std::size_t>(index.lVal) >= windows_.size())
        return S_FALSE;
    *window = windows_[static_cast<std::size_t>(index.lVal)].get();
    (*window)->AddRef();
    return S_OK;
}

} // namespace testsupport
