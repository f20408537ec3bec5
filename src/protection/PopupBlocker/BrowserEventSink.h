#pragma once
// The event sink connected to one browser window: it takes the browser's events
// (DWebBrowserEvents2, delivered as IDispatch::Invoke calls) out of their dispatch
// parameters and hands them on. Nothing a receiver throws goes back to the browser.
#include <windows.h>
#include <exdisp.h>

#include <string>

#include "components/ComPointer.h"

// What a watched window's events become.
class BrowserEventReceiver {
public:
    // The browser is about to open a new window; cancel = true prevents it. A receiver
    // that sets pDisp hands over one reference to the browser that is to show it.
    virtual void newWindow2(IWebBrowser2* browser, IDispatch*& pDisp, bool& cancel) = 0;
    // The page or one of its frames (pDisp) has finished loading the address url.
    virtual void documentComplete(IWebBrowser2* browser, IDispatch* pDisp, const std::string& url) = 0;
    // The page or a frame is about to go to url; cancel = true stops it.
    virtual void beforeNavigate2(IWebBrowser2* browser, IDispatch* pDisp, const std::string& url, bool& cancel) = 0;

protected:
    ~BrowserEventReceiver() = default;
};

class BrowserEventSink final : public IDispatch {
public:
    static ComPointer<BrowserEventSink> create(BrowserEventReceiver& receiver, ComPointer<IWebBrowser2> browser);

    // The window is forgotten: the sink lets go of the browser, and events that still
    // arrive are dropped.
    void detach();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

private:
    BrowserEventSink(BrowserEventReceiver& receiver, ComPointer<IWebBrowser2> browser);
    ~BrowserEventSink() = default;
    void dispatch(BrowserEventReceiver& receiver, IWebBrowser2* browser, DISPID member, const DISPPARAMS& parameters);

    LONG references_ = 1;
    BrowserEventReceiver* receiver_;
    ComPointer<IWebBrowser2> browser_;
};
