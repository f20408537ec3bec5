#pragma once
// A browser window's top-level document as the page the banner removal works on:
// IHTMLDocument3 and IHTMLElement(2) behind the page model. Every failing call throws,
// which ends the pass where it stands.
#include <windows.h>
#include <exdisp.h>
#include <mshtml.h>

#include "components/ComPointer.h"
#include "protection/PopupBlocker/PageModel.h"

class BrowserPage : public PageDocument {
public:
    // Throws when the window shows no HTML document.
    explicit BrowserPage(IWebBrowser2& browser);
    std::unique_ptr<PageElements> elementsByTagName(std::string_view tagName) override;

private:
    ComPointer<IHTMLDocument3> document_;
};

// Whether a DocumentComplete that names this frame object is the window's own page
// rather than one of its frames: each frame completes on its own, the page itself last
// with the window's own object. Without a frame object the page counts.
bool completesWholePage(IWebBrowser2& browser, IDispatch* frame);
