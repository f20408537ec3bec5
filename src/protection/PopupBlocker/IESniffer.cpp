#include "protection/PopupBlocker/IESniffer.h"

#include <algorithm>

#include "protection/PopupBlocker/BrowserAddress.h"
#include "protection/PopupBlocker/ComText.h"

namespace {

std::string locationOf(IWebBrowser2* browser) {
    BSTR location = nullptr;
    if (!browser || FAILED(browser->get_LocationURL(&location)) || !location)
        return {};
    std::string text = narrowed(location);
    SysFreeString(location);
    return text;
}

// The object's server is gone (Explorer ended or restarted): its proxy fails every call
// from now on, and a new one must be obtained.
bool serverGone(HRESULT result) {
    return result == RPC_E_DISCONNECTED || result == RPC_E_SERVER_DIED || result == RPC_E_SERVER_DIED_DNE ||
           result == CO_E_OBJNOTCONNECTED || result == HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE) ||
           result == HRESULT_FROM_WIN32(RPC_S_CALL_FAILED);
}

} // namespace

ComPointer<IShellWindows> TIESniffer::systemShellWindows() {
    ComPointer<IShellWindows> windows;
    if (FAILED(CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_ALL, IID_IShellWindows,
                                reinterpret_cast<void**>(windows.put()))))
        windows.reset();
    return windows;
}

TIESniffer::TIESniffer(ShellWindowsSource source) : source_(std::move(source)), timer_(monitorInterval_, false) {
    timer_.onTimer = [this] { poll(); };
}

void TIESniffer::setMonitorInterval(UINT milliseconds) {
    monitorInterval_ = milliseconds;
    timer_.setInterval(milliseconds);
}

TIESniffer::~TIESniffer() {
    timer_.setEnabled(false);
    for (WatchedWindow& window : windows_)
        disconnect(window);
}

void TIESniffer::setShellWindowsSource(ShellWindowsSource source) {
    source_ = std::move(source);
    shellWindows_.reset();
}

void TIESniffer::poll() {
    // A call into another process lets messages through while it waits, this timer's
    // among them: one look at a time.
    if (polling_)
        return;
    polling_ = true;
    const struct PollEnd {
        bool& polling;
        ~PollEnd() { polling = false; }
    } pollEnd{polling_};
    ++pollCount_;
    std::vector<ComPointer<IWebBrowser2>> browsers;
    const HRESULT read = readWindows(browsers);
    lookedAt(SUCCEEDED(read));
    if (FAILED(read)) {
        if (serverGone(read))
            shellWindows_.reset();
        return;
    }
    std::vector<ComPointer<IUnknown>> present;
    for (const auto& browser : browsers)
        present.push_back(browser.as<IUnknown>());

    const auto closed = std::stable_partition(windows_.begin(), windows_.end(), [&](const WatchedWindow& window) {
        return std::any_of(present.begin(), present.end(),
                           [&](const ComPointer<IUnknown>& identity) { return identity.get() == window.identity.get(); });
    });
    std::vector<WatchedWindow> forgotten(std::make_move_iterator(closed), std::make_move_iterator(windows_.end()));
    windows_.erase(closed, windows_.end());
    for (WatchedWindow& window : forgotten)
        disconnect(window);

    for (std::size_t index = 0; index < browsers.size(); ++index)
        if (present[index] && !isWatched(present[index].get()))
            connect(browsers[index], present[index]);
}

// Where the shell cannot be read (every look under Wine, where get_Count is not
// implemented) the looks come ever more seldom; one that reads brings the interval back.
void TIESniffer::lookedAt(bool read) {
    UINT next = monitorInterval_;
    if (!read)
        next = std::max(monitorInterval_, std::min(timer_.interval() * 2, longestRetryInterval));
    if (next != timer_.interval())
        timer_.setInterval(next);
}

HRESULT TIESniffer::readWindows(std::vector<ComPointer<IWebBrowser2>>& browsers) {
    if (!shellWindows_ && source_)
        shellWindows_ = source_();
    if (!shellWindows_)
        return E_NOINTERFACE;
    long count = 0;
    if (const HRESULT counted = shellWindows_->get_Count(&count); FAILED(counted))
        return counted;
    for (long index = 0; index < count; ++index) {
        VARIANT position;
        VariantInit(&position);
        position.vt = VT_I4;
        position.lVal = index;
        ComPointer<IDispatch> item;
        if (const HRESULT found = shellWindows_->Item(position, item.put()); FAILED(found))
            return found;
        // A window that closed since the count leaves an empty place.
        if (auto browser = item.as<IWebBrowser2>())
            browsers.push_back(std::move(browser));
    }
    return S_OK;
}

bool TIESniffer::isWatched(IUnknown* identity) const {
    return std::any_of(windows_.begin(), windows_.end(),
                       [&](const WatchedWindow& window) { return window.identity.get() == identity; });
}

// A window that refuses the connection stays unknown and is tried again at the next look.
void TIESniffer::connect(ComPointer<IWebBrowser2> browser, ComPointer<IUnknown> identity) {
    if (sniffWithHTTPPrefixOnly_ && !hasHttpPrefix(locationOf(browser.get())))
        return;
    const auto container = browser.as<IConnectionPointContainer>();
    if (!container)
        return;
    WatchedWindow window;
    window.identity = std::move(identity);
    window.browser = browser;
    if (FAILED(container->FindConnectionPoint(DIID_DWebBrowserEvents2, window.connection.put())) || !window.connection)
        return;
    window.sink = BrowserEventSink::create(*this, browser);
    if (FAILED(window.connection->Advise(window.sink.get(), &window.cookie))) {
        window.sink->detach();
        return;
    }
    windows_.push_back(std::move(window));
}

void TIESniffer::disconnect(WatchedWindow& window) {
    window.sink->detach();
    // A window that has gone away cannot take the sink back; its proxy fails the call.
    window.connection->Unadvise(window.cookie);
}

void TIESniffer::newWindow2(IWebBrowser2* browser, IDispatch*& pDisp, bool& cancel) {
    if (OnWBNewWindow2)
        OnWBNewWindow2(*this, locationOf(browser), browser, pDisp, cancel);
}

void TIESniffer::documentComplete(IWebBrowser2* browser, IDispatch* pDisp, const std::string& url) {
    if (OnWBDocumentComplete)
        OnWBDocumentComplete(*this, locationOf(browser), browser, pDisp, url);
}

void TIESniffer::beforeNavigate2(IWebBrowser2* browser, IDispatch* pDisp, const std::string& url, bool& cancel) {
    if (OnWBBeforeNavigate2)
        OnWBBeforeNavigate2(*this, locationOf(browser), browser, pDisp, url, cancel);
}
