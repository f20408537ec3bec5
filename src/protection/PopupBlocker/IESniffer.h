#pragma once
// TIESniffer, the browser-window watcher: every MonitorInterval milliseconds it looks at
// the shell's collection of open browser windows (the Shell Windows object), connects
// an event sink to every window it does not know yet and forgets the windows that have
// closed. The windows' events reach the owner through the OnWB handlers, each with the
// window's current address and its IWebBrowser2.
//
// Everything runs on the user-interface thread, which must have OLE initialised: the
// timer is a window timer and the browsers' events arrive through the message loop.
#include <windows.h>
#include <exdisp.h>

#include <functional>
#include <string>
#include <vector>

#include "components/ComPointer.h"
#include "protection/PopupBlocker/BrowserEventSink.h"
#include "ui/Timer.h"

class TIESniffer : private BrowserEventReceiver {
public:
    // Where the collection of browser windows comes from; the system's Shell Windows
    // object unless a test gives its own.
    using ShellWindowsSource = std::function<ComPointer<IShellWindows>()>;
    static ComPointer<IShellWindows> systemShellWindows();

    explicit TIESniffer(ShellWindowsSource source = systemShellWindows);
    // Disconnects from every window.
    ~TIESniffer();
    TIESniffer(const TIESniffer&) = delete;
    TIESniffer& operator=(const TIESniffer&) = delete;

    bool active() const { return timer_.enabled(); }
    void setActive(bool active) { timer_.setEnabled(active); }
    UINT monitorInterval() const { return monitorInterval_; }
    void setMonitorInterval(UINT milliseconds);
    // The wait before the next look: the monitor interval, doubled after each look that
    // could not read the collection, up to longestRetryInterval.
    UINT retryInterval() const { return timer_.interval(); }
    static constexpr UINT longestRetryInterval = 60000;
    // Only windows whose address begins with "http" are connected.
    bool sniffWithHTTPPrefixOnly() const { return sniffWithHTTPPrefixOnly_; }
    void setSniffWithHTTPPrefixOnly(bool only) { sniffWithHTTPPrefixOnly_ = only; }
    void setShellWindowsSource(ShellWindowsSource source);

    std::function<void(TIESniffer& Sender, const std::string& URL, IWebBrowser2* Browser, IDispatch*& pDisp,
                       bool& Cancel)>
        OnWBNewWindow2;
    std::function<void(TIESniffer& Sender, const std::string& URL, IWebBrowser2* Browser, IDispatch* pDisp,
                       const std::string& NewURL)>
        OnWBDocumentComplete;
    std::function<void(TIESniffer& Sender, const std::string& URL, IWebBrowser2* Browser, IDispatch* pDisp,
                       const std::string& NewURL, bool& Cancel)>
        OnWBBeforeNavigate2;

    // One look at the windows, as each tick of the timer does. When the collection
    // cannot be read the look ends there, the windows known so far stay connected and
    // the next look waits longer. The collection once obtained is kept (obtaining it
    // costs the window thread up to a tenth of a second and more); it is obtained afresh
    // only when the process that served it has gone.
    void poll();
    std::size_t watchedWindowCount() const { return windows_.size(); }
    // Looks taken since the watcher was made, read or not.
    unsigned pollCount() const { return pollCount_; }

private:
    struct WatchedWindow {
        ComPointer<IUnknown> identity;
        ComPointer<IWebBrowser2> browser;
        ComPointer<IConnectionPoint> connection;
        DWORD cookie = 0;
        ComPointer<BrowserEventSink> sink;
    };

    HRESULT readWindows(std::vector<ComPointer<IWebBrowser2>>& browsers);
    void lookedAt(bool read);
    bool isWatched(IUnknown* identity) const;
    void connect(ComPointer<IWebBrowser2> browser, ComPointer<IUnknown> identity);
    static void disconnect(WatchedWindow& window);

    void newWindow2(IWebBrowser2* browser, IDispatch*& pDisp, bool& cancel) override;
    void documentComplete(IWebBrowser2* browser, IDispatch* pDisp, const std::string& url) override;
    void beforeNavigate2(IWebBrowser2* browser, IDispatch* pDisp, const std::string& url, bool& cancel) override;

    ShellWindowsSource source_;
    ComPointer<IShellWindows> shellWindows_;
    std::vector<WatchedWindow> windows_;
    UINT monitorInterval_ = 2000;
    bool sniffWithHTTPPrefixOnly_ = false;
    bool polling_ = false;
    unsigned pollCount_ = 0;
    ui::Timer timer_;
};
