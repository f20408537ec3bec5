#include "MainWindowFixture.h"

#include "../protection/BannerPages.h"
#include "support/BrowserStandIns.h"
#include "support/UiResponders.h"
#include "support/UiWindows.h"

#include <ole2.h>

#include <functional>

namespace {

using testsupport::click;
using testsupport::PageTree;
using testsupport::StandInBrowser;
using testsupport::StandInShellWindows;

BOOL CALLBACK addVisibleWindowOfThisProcess(HWND window, LPARAM found) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(window))
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
}

std::vector<HWND> visibleWindowsOfThisProcess() {
    std::vector<HWND> windows;
    EnumWindows(addVisibleWindowOfThisProcess, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Wine reports no handle count (GetProcessHandleCount gives 0), so the handles are
// counted by asking about every value a handle of a small process can have.
DWORD openHandleCount() {
    DWORD count = 0;
    for (ULONG_PTR value = 4; value < 0x10000; value += 4) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags))
            ++count;
    }
    return count;
}

// The handles a number of bare activations of the system's Shell Windows object keep.
// Wine's ole32 keeps one for every activation that finds the class unregistered, as it
// is when the explorer desktop of an earlier run has gone with its display.
long handlesKeptByActivations(int count) {
    const long before = static_cast<long>(openHandleCount());
    for (int i = 0; i < count; ++i)
        TIESniffer::systemShellWindows();
    return static_cast<long>(openHandleCount()) - before;
}

struct ResourceCounts {
    DWORD handles = 0;
    DWORD gdiObjects = 0;
    DWORD userObjects = 0;
};

ResourceCounts resourceCounts() {
    ResourceCounts counts;
    counts.handles = openHandleCount();
    counts.gdiObjects = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    counts.userObjects = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    return counts;
}

// The main window with OLE on this thread, as the program has it, watching one
// stand-in browser window that shows a page.
class MainWindowPopupTest : public MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        MainWindowTest::SetUp();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        OleUninitialize();
    }

    // A main window made with the given settings, connected to the browser window.
    void createWatching(const std::string& settings, void (*buildPage)(PageTree&) = bannerpages::buildMixedPage) {
        writeSettings(settings);
        create().showFirstTime();
        buildPage(page);
        browser->setDocument(testsupport::standInDocument(page));
        shell->open(browser);
        form->ieSniffer().setShellWindowsSource([this] { return ComPointer<IShellWindows>(shell.get()); });
        form->ieSniffer().poll();
        ASSERT_EQ(browser->sinks().size(), 1u);
    }

    ComPointer<StandInShellWindows> shell = StandInShellWindows::create();
    ComPointer<StandInBrowser> browser = StandInBrowser::create();
    PageTree page;
};

TEST_F(MainWindowPopupTest, WithTheOptionClearedWindowsOpenAndPagesStayWhole) {
    createWatching("[Settings]\r\nPopupBlocker=0");
    const std::string wholePage = page.ids();
    EXPECT_FALSE(browser->fireNewWindow2());
    browser->fireDocumentComplete("http://www.example.com/");
    EXPECT_EQ(page.ids(), wholePage);
}

TEST_F(MainWindowPopupTest, WithTheOptionSetNewWindowsAreCancelledAndBannersRemoved) {
    createWatching("[Settings]\r\nPopupBlocker=1");
    EXPECT_TRUE(browser->fireNewWindow2());
    EXPECT_TRUE(browser->fireNewWindow2());
    browser->fireDocumentComplete("http://www.example.com/");
    EXPECT_EQ(page.ids(), bannerpages::mixedPageKept);
}

// A page with frames completes once per frame before it completes itself.
TEST_F(MainWindowPopupTest, BannersGoInOnePassWhenTheWholePageIsComplete) {
    createWatching("[Settings]\r\nPopupBlocker=1");
    const std::string wholePage = page.ids();
    const auto frame = StandInBrowser::create("http://ads.example/frame.html");
    for (int i = 0; i < 3; ++i)
        browser->fireDocumentComplete("http://ads.example/frame.html", static_cast<IWebBrowser2*>(frame.get()));
    EXPECT_EQ(page.ids(), wholePage) << "a frame's completion leaves the page to the page's own";
    browser->fireDocumentComplete("http://www.example.com/");
    EXPECT_EQ(page.ids(), bannerpages::mixedPageKept);
}

TEST_F(MainWindowPopupTest, TickingTheBoxActsAtTheNextEventOfAConnectedWindow) {
    createWatching("[Settings]\r\nPopupBlocker=0");
    EXPECT_FALSE(browser->fireNewWindow2());
    click(control("btnSettings"));
    click(control("chkPopupBlocker")); // ticked, not applied
    EXPECT_TRUE(browser->fireNewWindow2());
    browser->fireDocumentComplete("http://www.example.com/");
    EXPECT_EQ(page.ids(), bannerpages::mixedPageKept);
    click(control("chkPopupBlocker"));
    EXPECT_FALSE(browser->fireNewWindow2());
}

TEST_F(MainWindowPopupTest, APageThatGivesUpKeepsWhatWasRemovedAndShowsNothing) {
    testsupport::MessageBoxAnswers answers; // any box fails the test
    createWatching("[Settings]\r\nPopupBlocker=1", bannerpages::buildRaisingPage);
    browser->fireDocumentComplete("http://www.example.com/");
    EXPECT_EQ(browser->lastResult(), S_OK);
    EXPECT_EQ(page.ids(), bannerpages::raisingPageKept);
    // A window without an HTML document is passed over as quietly.
    browser->setDocument({});
    browser->fireDocumentComplete("about:blank");
    EXPECT_EQ(browser->lastResult(), S_OK);
    EXPECT_TRUE(browser->fireNewWindow2());
    EXPECT_TRUE(answers.calls().empty());
}

// Under Wine the system's Shell Windows object is missing or cannot be read, so this
// is the path every poll of the program takes there.
TEST_F(MainWindowPopupTest, AHundredLooksAtTheSystemsBrowserWindowsChangeNothing) {
    testsupport::MessageBoxAnswers answers;
    create().showFirstTime();
    TIESniffer& sniffer = form->ieSniffer();
    EXPECT_TRUE(sniffer.active());
    EXPECT_EQ(sniffer.monitorInterval(), 2000u);
    EXPECT_FALSE(sniffer.sniffWithHTTPPrefixOnly());
    // The looks of the timer come ever more seldom where they fail: these come one after
    // the other. The first activation request loads what COM keeps for the rest of the run.
    sniffer.setActive(false);
    const auto look = [&](int times) {
        for (int i = 0; i < times; ++i)
            sniffer.poll();
    };
    look(5);
    const ResourceCounts before = resourceCounts();
    ASSERT_GT(before.handles, 0u);
    const std::vector<HWND> windowsBefore = visibleWindowsOfThisProcess();
    look(100);
    EXPECT_EQ(sniffer.watchedWindowCount(), 0u);
    const ResourceCounts after = resourceCounts();
    // Whatever the activations themselves keep, the watcher keeps nothing more.
    EXPECT_LE(static_cast<long>(after.handles) - static_cast<long>(before.handles), handlesKeptByActivations(100));
    EXPECT_EQ(after.gdiObjects, before.gdiObjects);
    EXPECT_EQ(after.userObjects, before.userObjects);
    EXPECT_EQ(visibleWindowsOfThisProcess(), windowsBefore);
    EXPECT_TRUE(answers.calls().empty());
}

} // namespace
