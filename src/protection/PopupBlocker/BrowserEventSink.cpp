#include "protection/PopupBlocker/BrowserEventSink.h"

#include <exdispid.h>

#include "protection/PopupBlocker/ComText.h"

namespace {

// Dispatch arguments lie in reverse order: the event's first parameter comes last.
const VARIANT* argument(const DISPPARAMS& parameters, UINT position) {
    return position < parameters.cArgs ? &parameters.rgvarg[parameters.cArgs - 1 - position] : nullptr;
}

// Through the by-reference wrappers a VARIANT parameter arrives in.
const VARIANT* dereferenced(const VARIANT* value) {
    while (value && value->vt == (VT_BYREF | VT_VARIANT))
        value = value->pvarVal;
    return value;
}

IDispatch* dispatchArgument(const VARIANT* value) {
    value = dereferenced(value);
    if (!value)
        return nullptr;
    if (value->vt == VT_DISPATCH)
        return value->pdispVal;
    if (value->vt == (VT_BYREF | VT_DISPATCH))
        return *value->ppdispVal;
    return nullptr;
}

std::string textArgument(const VARIANT* value) {
    value = dereferenced(value);
    return value ? variantText(*value).value_or("") : "";
}

// The Cancel parameter, a VARIANT_BOOL the browser reads back after the call.
VARIANT_BOOL* cancelArgument(const VARIANT* value) {
    value = dereferenced(value);
    return value && value->vt == (VT_BYREF | VT_BOOL) ? value->pboolVal : nullptr;
}

} // namespace

ComPointer<BrowserEventSink> BrowserEventSink::create(BrowserEventReceiver& receiver, ComPointer<IWebBrowser2> browser) {
    return ComPointer<BrowserEventSink>::adopt(new BrowserEventSink(receiver, std::move(browser)));
}

BrowserEventSink::BrowserEventSink(BrowserEventReceiver& receiver, ComPointer<IWebBrowser2> browser)
    : receiver_(&receiver), browser_(std::move(browser)) {}

void BrowserEventSink::detach() {
    receiver_ = nullptr;
    browser_.reset();
}

HRESULT STDMETHODCALLTYPE BrowserEventSink::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == DIID_DWebBrowserEvents2) {
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE BrowserEventSink::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG STDMETHODCALLTYPE BrowserEventSink::Release() {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

HRESULT STDMETHODCALLTYPE BrowserEventSink::GetTypeInfoCount(UINT* count) {
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE BrowserEventSink::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE BrowserEventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE BrowserEventSink::Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* parameters,
                                                   VARIANT*, EXCEPINFO*, UINT*) {
    if (!receiver_ || !browser_ || !parameters)
        return S_OK;
    // Held for the call: a receiver may make the window be forgotten meanwhile.
    const ComPointer<BrowserEventSink> self(this);
    const ComPointer<IWebBrowser2> browser = browser_;
    try {
        dispatch(*receiver_, browser.get(), member, *parameters);
    } catch (...) {
        // The event's processing ends here; the browser goes on as if it had not been seen.
    }
    return S_OK;
}

void BrowserEventSink::dispatch(BrowserEventReceiver& receiver, IWebBrowser2* browser, DISPID member,
                                const DISPPARAMS& parameters) {
    switch (member) {
    case DISPID_NEWWINDOW2: { // (IDispatch** ppDisp, VARIANT_BOOL* Cancel)
        const VARIANT* target = argument(parameters, 0);
        VARIANT_BOOL* cancelFlag = cancelArgument(argument(parameters, 1));
        if (!cancelFlag || !target || target->vt != (VT_BYREF | VT_DISPATCH))
            return;
        IDispatch* pDisp = *target->ppdispVal;
        bool cancel = *cancelFlag != VARIANT_FALSE;
        receiver.newWindow2(browser, pDisp, cancel);
        *target->ppdispVal = pDisp;
        *cancelFlag = cancel ? VARIANT_TRUE : VARIANT_FALSE;
        return;
    }
    case DISPID_DOCUMENTCOMPLETE: // (IDispatch* pDisp, VARIANT* URL)
        receiver.documentComplete(browser, dispatchArgument(argument(parameters, 0)),
                                  textArgument(argument(parameters, 1)));
        return;
    case DISPID_BEFORENAVIGATE2: { // (pDisp, URL, Flags, TargetFrameName, PostData, Headers, Cancel)
        VARIANT_BOOL* cancelFlag = cancelArgument(argument(parameters, 6));
        if (!cancelFlag)
            return;
        bool cancel = *cancelFlag != VARIANT_FALSE;
        receiver.beforeNavigate2(browser, dispatchArgument(argument(parameters, 0)),
                                 textArgument(argument(parameters, 1)), cancel);
        *cancelFlag = cancel ? VARIANT_TRUE : VARIANT_FALSE;
        return;
    }
    default:
        return;
    }
}
