#pragma once
// In-process stand-ins for what the popup blocker meets on a system with the browser:
// the Shell Windows collection, browser windows that fire their events at connected
// sinks through real IDispatch::Invoke calls (arguments in reverse order, Cancel by
// reference), and HTML documents over a PageTree whose elements leave the page when
// their outer HTML is set to "". An element with the attribute "raises" fails every
// attribute lookup, as a document that gives up in the middle of a pass does.
#include <string>
#include <vector>

#include "components/ComPointer.h"
#include "support/AutomationStubs.h"
#include "support/PageTree.h"

namespace testsupport {

// The reference count of a COM object, read without changing it.
ULONG referencesOf(IUnknown* object);

// IUnknown over the listed interface bases (each names its Interface): one count,
// the object deleted at the last release.
template <class First, class... Others>
class StandInObject : public First, public Others... {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(typename First::Interface))
            *object = static_cast<typename First::Interface*>(this);
        ((!*object && iid == __uuidof(typename Others::Interface) &&
          (*object = static_cast<typename Others::Interface*>(this))),
         ...);
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    StandInObject() = default;
    virtual ~StandInObject() = default;

private:
    ULONG references_ = 1;
};

struct ConnectionPointContainerBase : IConnectionPointContainer {
    using Interface = IConnectionPointContainer;
};
struct ConnectionPointBase : IConnectionPoint {
    using Interface = IConnectionPoint;
};

// The browser's DWebBrowserEvents2 connection: the sinks advised, by cookie.
class StandInConnectionPoint final : public StandInObject<ConnectionPointBase> {
public:
    static ComPointer<StandInConnectionPoint> create();
    std::vector<ComPointer<IDispatch>> sinks() const;

    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override;
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

private:
    std::vector<std::pair<DWORD, ComPointer<IDispatch>>> sinks_;
    DWORD nextCookie_ = 1;
};

class StandInBrowser final : public StandInObject<WebBrowser2Stub, ConnectionPointContainerBase> {
public:
    static ComPointer<StandInBrowser> create(std::string location = "http://www.example.com/");

    void setLocation(std::string location) { location_ = std::move(location); }
    // The document get_Document gives; none by default, as a window without an HTML page.
    void setDocument(ComPointer<IDispatch> document) { document_ = std::move(document); }
    std::vector<ComPointer<IDispatch>> sinks() const { return events_->sinks(); }

    // Each fires the event at every connected sink as the browser does and returns what
    // the sinks left in Cancel; lastResult() is the last Invoke's answer.
    bool fireNewWindow2(bool cancel = false);
    // frame: the object of the frame that completed; unset, the window itself.
    void fireDocumentComplete(const std::string& url, IDispatch* frame = nullptr);
    bool fireBeforeNavigate2(const std::string& url, bool cancel = false);
    HRESULT lastResult() const { return lastResult_; }

    HRESULT STDMETHODCALLTYPE get_LocationURL(BSTR* location) override;
    HRESULT STDMETHODCALLTYPE get_Document(IDispatch** document) override;
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

private:
    explicit StandInBrowser(std::string location);
    void fire(DISPID member, std::vector<VARIANT>& reversedArguments);

    std::string location_;
    ComPointer<IDispatch> document_;
    ComPointer<StandInConnectionPoint> events_;
    HRESULT lastResult_ = S_OK;
};

class StandInShellWindows final : public StandInObject<ShellWindowsStub> {
public:
    static ComPointer<StandInShellWindows> create();

    void open(const ComPointer<StandInBrowser>& browser);
    void close(const ComPointer<StandInBrowser>& browser);
    // An unreadable collection fails get_Count, as the system's does under Wine
    // (E_NOTIMPL), or with the given error.
    void setReadable(bool readable) { readFailure_ = readable ? S_OK : E_NOTIMPL; }
    void failReadsWith(HRESULT failure) { readFailure_ = failure; }

    HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override;
    HRESULT STDMETHODCALLTYPE Item(VARIANT index, IDispatch** window) override;

private:
    std::vector<ComPointer<IDispatch>> windows_;
    HRESULT readFailure_ = S_OK;
};

// An HTML document over the page; its collections are live, as the browser's are.
ComPointer<IDispatch> standInDocument(const PageTree& page);

} // namespace testsupport
