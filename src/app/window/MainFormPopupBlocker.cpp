// The main window's popup blocker: the browser-window watcher runs all the time the
// window exists, and its handlers look at chkPopupBlocker when each event arrives, so
// that ticking the box acts at once, before the settings are applied.
#include "app/window/MainForm.h"

#include "protection/PopupBlocker/BannerRemoval.h"
#include "protection/PopupBlocker/BrowserPage.h"

void TKestrumMainForm::wirePopupBlocker() {
    IESniffer.setMonitorInterval(2000);
    IESniffer.setSniffWithHTTPPrefixOnly(false);
    IESniffer.OnWBNewWindow2 = [this](TIESniffer& Sender, const std::string& URL, IWebBrowser2* Browser,
                                      IDispatch*& pDisp, bool& Cancel) {
        IESnifferWBNewWindow2(Sender, URL, Browser, pDisp, Cancel);
    };
    IESniffer.OnWBDocumentComplete = [this](TIESniffer& Sender, const std::string& URL, IWebBrowser2* Browser,
                                            IDispatch* pDisp, const std::string& NewURL) {
        IESnifferWBDocumentComplete(Sender, URL, Browser, pDisp, NewURL);
    };
    // Navigation needs no answer: OnWBBeforeNavigate2 stays unset.
    IESniffer.setActive(true);
}

void TKestrumMainForm::IESnifferWBNewWindow2(TIESniffer&, const std::string&, IWebBrowser2*, IDispatch*&,
                                             bool& Cancel) {
    if (settingsPage_.chkPopupBlocker.checked())
        Cancel = true;
}

// A failure (no HTML document, a lookup the page refuses) ends this event's work; the
// watcher absorbs it, and what was removed before stays removed. One pass per page: the
// completions of its frames come first, and the pass over the whole page follows anyway.
void TKestrumMainForm::IESnifferWBDocumentComplete(TIESniffer&, const std::string&, IWebBrowser2* Browser,
                                                   IDispatch* pDisp, const std::string&) {
    if (!settingsPage_.chkPopupBlocker.checked() || !Browser || !completesWholePage(*Browser, pDisp))
        return;
    BrowserPage page(*Browser);
    RemoveAdvertisingBanners(page);
}
