#include "protection/PopupBlocker/IESniffer.h"
#include "support/BrowserStandIns.h"
#include "support/UiPump.h"

#include <exdispid.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using testsupport::referencesOf;
using testsupport::StandInBrowser;
using testsupport::StandInShellWindows;

class IESnifferTest : public ::testing::Test {
protected:
    ComPointer<StandInBrowser> openWindow(std::string location = "http://www.example.com/") {
        auto browser = StandInBrowser::create(std::move(location));
        shell->open(browser);
        return browser;
    }

    ComPointer<StandInShellWindows> shell = StandInShellWindows::create();
    int collectionsObtained = 0;
    TIESniffer sniffer{[this] {
        ++collectionsObtained;
        return ComPointer<IShellWindows>(shell.get());
    }};
};

TEST_F(IESnifferTest, StartsIdleWithTheUsualInterval) {
    EXPECT_FALSE(sniffer.active());
    EXPECT_EQ(sniffer.monitorInterval(), 2000u);
    EXPECT_FALSE(sniffer.sniffWithHTTPPrefixOnly());
}

TEST_F(IESnifferTest, ConnectsEveryWindowOnce) {
    const auto first = openWindow();
    const auto second = openWindow("file:///C:/");
    sniffer.poll();
    sniffer.poll();
    EXPECT_EQ(sniffer.watchedWindowCount(), 2u);
    EXPECT_EQ(first->sinks().size(), 1u);
    EXPECT_EQ(second->sinks().size(), 1u);
    EXPECT_EQ(collectionsObtained, 1);
}

TEST_F(IESnifferTest, AClosedWindowIsForgottenAndItsSinkReleased) {
    const auto browser = StandInBrowser::create();
    const ULONG before = referencesOf(static_cast<IWebBrowser2*>(browser.get()));
    shell->open(browser);
    sniffer.poll();
    ASSERT_EQ(browser->sinks().size(), 1u);
    const ComPointer<IDispatch> sink = browser->sinks()[0];
    int events = 0;
    sniffer.OnWBNewWindow2 = [&](TIESniffer&, const std::string&, IWebBrowser2*, IDispatch*&, bool&) { ++events; };

    shell->close(browser);
    sniffer.poll();
    EXPECT_EQ(sniffer.watchedWindowCount(), 0u);
    EXPECT_TRUE(browser->sinks().empty());
    EXPECT_EQ(referencesOf(static_cast<IWebBrowser2*>(browser.get())), before);
    EXPECT_EQ(referencesOf(sink.get()), 1u); // ours alone

    // A call that was already on its way when the window closed goes nowhere.
    VARIANT_BOOL cancel = VARIANT_FALSE;
    IDispatch* newWindow = nullptr;
    VARIANT arguments[2];
    arguments[0].vt = VT_BYREF | VT_BOOL;
    arguments[0].pboolVal = &cancel;
    arguments[1].vt = VT_BYREF | VT_DISPATCH;
    arguments[1].ppdispVal = &newWindow;
    DISPPARAMS parameters{arguments, nullptr, 2, 0};
    EXPECT_EQ(sink->Invoke(DISPID_NEWWINDOW2, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(events, 0);
}

TEST_F(IESnifferTest, AnUnreadableCollectionSkipsThePollAndIsKept) {
    const auto browser = openWindow();
    sniffer.poll();
    shell->setReadable(false);
    shell->close(browser);
    sniffer.poll();
    sniffer.poll();
    // Nothing is forgotten on a look that could not be made.
    EXPECT_EQ(sniffer.watchedWindowCount(), 1u);
    EXPECT_EQ(browser->sinks().size(), 1u);
    shell->setReadable(true);
    sniffer.poll();
    EXPECT_EQ(sniffer.watchedWindowCount(), 0u);
    // Obtaining it is what stalls the window thread: once is enough.
    EXPECT_EQ(collectionsObtained, 1);

    TIESniffer withoutCollection([] { return ComPointer<IShellWindows>(); });
    withoutCollection.poll();
    EXPECT_EQ(withoutCollection.watchedWindowCount(), 0u);
    EXPECT_EQ(withoutCollection.pollCount(), 1u);
}

// Explorer restarted: the proxy of the old collection fails every call from now on.
TEST_F(IESnifferTest, ACollectionWhoseServerHasGoneIsObtainedAgain) {
    for (const HRESULT gone : {RPC_E_DISCONNECTED, RPC_E_SERVER_DIED_DNE, HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE)}) {
        sniffer.poll();
        collectionsObtained = 0;
        shell->failReadsWith(gone);
        sniffer.poll();
        shell->setReadable(true);
        sniffer.poll();
        EXPECT_EQ(collectionsObtained, 1) << std::hex << gone;
    }
}

TEST_F(IESnifferTest, LooksThatCannotReadComeEverMoreSeldomUpToAMinute) {
    shell->setReadable(false);
    const UINT expected[] = {4000, 8000, 16000, 32000, 60000, 60000};
    for (const UINT interval : expected) {
        sniffer.poll();
        EXPECT_EQ(sniffer.retryInterval(), interval);
    }
    EXPECT_EQ(sniffer.monitorInterval(), 2000u);
    shell->setReadable(true);
    sniffer.poll();
    EXPECT_EQ(sniffer.retryInterval(), 2000u);

    // No collection at all waits the same way.
    TIESniffer withoutCollection([] { return ComPointer<IShellWindows>(); });
    withoutCollection.poll();
    withoutCollection.poll();
    EXPECT_EQ(withoutCollection.retryInterval(), 8000u);
}

TEST_F(IESnifferTest, EventsReachTheHandlersWithTheWindowAndItsAddress) {
    const auto browser = openWindow("http://www.example.com/start.html");
    sniffer.poll();
    IWebBrowser2* const window = browser.get();
    std::vector<std::string> seen;
    sniffer.OnWBNewWindow2 = [&](TIESniffer& sender, const std::string& url, IWebBrowser2* from, IDispatch*& pDisp,
                                 bool& cancel) {
        EXPECT_EQ(&sender, &sniffer);
        EXPECT_EQ(from, window);
        EXPECT_EQ(pDisp, nullptr);
        seen.push_back("new window " + url + (cancel ? " cancelled" : ""));
        cancel = !cancel;
    };
    sniffer.OnWBDocumentComplete = [&](TIESniffer&, const std::string& url, IWebBrowser2* from, IDispatch* pDisp,
                                       const std::string& newURL) {
        EXPECT_EQ(from, window);
        EXPECT_EQ(pDisp, static_cast<IDispatch*>(window));
        seen.push_back("complete " + url + " " + newURL);
    };
    sniffer.OnWBBeforeNavigate2 = [&](TIESniffer&, const std::string& url, IWebBrowser2* from, IDispatch* pDisp,
                                      const std::string& newURL, bool& cancel) {
        EXPECT_EQ(from, window);
        EXPECT_EQ(pDisp, static_cast<IDispatch*>(window));
        seen.push_back("navigate " + url + " " + newURL);
        cancel = true;
    };

    EXPECT_TRUE(browser->fireNewWindow2());
    EXPECT_FALSE(browser->fireNewWindow2(true));
    browser->fireDocumentComplete("http://www.example.com/frame.html");
    browser->setLocation("http://www.example.com/next.html");
    EXPECT_TRUE(browser->fireBeforeNavigate2("http://www.example.com/away.html"));
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "new window http://www.example.com/start.html",
                        "new window http://www.example.com/start.html cancelled",
                        "complete http://www.example.com/start.html http://www.example.com/frame.html",
                        "navigate http://www.example.com/next.html http://www.example.com/away.html",
                    }));
}

TEST_F(IESnifferTest, AHandlerThatThrowsLeavesTheBrowserAsItWas) {
    const auto browser = openWindow();
    sniffer.poll();
    sniffer.OnWBNewWindow2 = [](TIESniffer&, const std::string&, IWebBrowser2*, IDispatch*&, bool& cancel) {
        cancel = true;
        throw std::runtime_error("handler failed");
    };
    sniffer.OnWBDocumentComplete = [](TIESniffer&, const std::string&, IWebBrowser2*, IDispatch*,
                                      const std::string&) { throw 42; };
    EXPECT_FALSE(browser->fireNewWindow2());
    EXPECT_EQ(browser->lastResult(), S_OK);
    browser->fireDocumentComplete("http://www.example.com/");
    EXPECT_EQ(browser->lastResult(), S_OK);
    // Without handlers the events pass unchanged.
    sniffer.OnWBNewWindow2 = nullptr;
    EXPECT_FALSE(browser->fireNewWindow2());
    EXPECT_TRUE(browser->fireBeforeNavigate2("http://www.example.com/", true));
}

TEST_F(IESnifferTest, WithTheHttpPrefixOnlyOtherWindowsWaitUntilTheyGoThere) {
    sniffer.setSniffWithHTTPPrefixOnly(true);
    const auto web = openWindow("HTTP://www.example.com/");
    const auto blank = openWindow("about:blank");
    sniffer.poll();
    EXPECT_EQ(web->sinks().size(), 1u);
    EXPECT_TRUE(blank->sinks().empty());
    blank->setLocation("https://www.example.com/");
    sniffer.poll();
    EXPECT_EQ(blank->sinks().size(), 1u);
    EXPECT_EQ(sniffer.watchedWindowCount(), 2u);
}

TEST_F(IESnifferTest, TheTimerLooksWhileTheWatcherIsActive) {
    const auto browser = openWindow();
    sniffer.setMonitorInterval(10);
    sniffer.setActive(true);
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return sniffer.pollCount() >= 3; }));
    EXPECT_EQ(browser->sinks().size(), 1u);
}

} // namespace
