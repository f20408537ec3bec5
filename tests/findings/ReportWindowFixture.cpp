/*
 * Gives the Report page tests a real window and turns requests such as "click this node" into
 * Windows messages for the tree control. The form and its panels are created on first use and
 * shared, while each fixture object builds its own page on them and installs its own message box
 * responder. Clicks and keys run the message loop before returning, so a test can check the
 * outcome on its next line.
 */
#include "ReportWindowFixture.h"

#include "ui/MessageLoop.h"

#include <cstring>

namespace {

struct TestWindow {
    // The form has to stay the first member: members are built in the order they are declared, and
    // each panel is built on it.
    ui::Form form{{.className = "VarnholtFindingsTestForm", .caption = "Findings test", .clientWidth = 600,
                   .clientHeight = 501, .color = RGB(255, 255, 255)}};
    ui::Panel scanNowPage{form, "ScanNow", {0, 0, 600, 501}, RGB(255, 255, 255)};
    ui::Panel reportPage{form, "Report", {0, 0, 600, 501}, RGB(255, 255, 255)};
    ui::Panel ignorePage{form, "IgnoreList", {0, 0, 600, 501}, RGB(255, 255, 255)};

    TestWindow() {
        // All three panels cover the same area, so the other two are hidden to leave the Report
        // page visible and within reach of the mouse.
        scanNowPage.setVisible(false);
        ignorePage.setVisible(false);
        form.show();
    }
};

TestWindow& testWindow() {
    static TestWindow* window = new TestWindow; // lives until the process ends
    return *window;
}

} // namespace

// The page is built from the signatures, the program folder and the panels, so the header has to
// declare those before it. The two callbacks just count their calls, and ignoreSelected stays
// empty.
ReportWindowTest::ReportWindowTest()
    : form(testWindow().form),
      scanNowPage(testWindow().scanNowPage),
      reportPage(testWindow().reportPage),
      ignorePage(testWindow().ignorePage),
      page(reportPage, scanNowPage, signatures, programFolder.withSlash(), settingsFile(),
           {.returnToStartPage = [this] { ++returnedToStart; }, .showReportPage = [this] { ++reportPageShown; },
            .ignoreSelected = {}}) {
    // A real message box would wait for a user and hold up the test. The lambda reads `answer` at
    // each call, so a test can change it after construction.
    previous_ = ui::setMessageBoxResponder([this](const std::string& text, const std::string& caption, UINT flags) {
        asked.push_back({text, caption, flags});
        return answer;
    });
    SetForegroundWindow(form.hwnd());
    pumpMessages();
}

// The responder points to this object, so it has to be replaced before the object is gone.
ReportWindowTest::~ReportWindowTest() { ui::setMessageBoxResponder(previous_); }

void pumpMessages() { ui::ProcessMessages(); }

ui::TreeItem ReportWindowTest::findingNamed(const std::string& text) const {
    for (const auto& finding : page.tree.findings())
        if (finding.text == text)
            return finding.item;
    return nullptr;
}

// Compares the whole node text, so once counts are shown the name to ask for is one like "Bad (2
// traces)". Walking the siblings of the first root leaves findings out. Gives null when nothing
// matches.
ui::TreeItem ReportWindowTest::threatNamed(const std::string& text) const {
    for (ui::TreeItem threat = page.Report.firstRoot(); threat; threat = page.Report.nextSibling(threat))
        if (page.Report.text(threat) == text)
            return threat;
    return nullptr;
}

std::vector<std::string> ReportWindowTest::texts() const {
    std::vector<std::string> all;
    for (ui::TreeItem item = page.Report.firstRoot(); item; item = page.Report.nextInOrder(item))
        all.push_back(std::string(page.Report.parent(item) ? "  " : "") + page.Report.text(item));
    return all;
}

// Posted messages don't move the cursor, so it is placed as well for code that asks where it is.
// Both messages are queued before the loop runs, because a tree control that gets the button press
// waits for the release before it returns.
void ReportWindowTest::click(POINT at) {
    POINT screen = at;
    ClientToScreen(page.Report.hwnd(), &screen);
    SetCursorPos(screen.x, screen.y);
    const LPARAM where = MAKELPARAM(at.x, at.y);
    PostMessageA(page.Report.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, where);
    PostMessageA(page.Report.hwnd(), WM_LBUTTONUP, 0, where);
    pumpMessages();
}

// TVM_GETITEMRECT takes the item in the rectangle it fills.
bool ReportWindowTest::textRect(ui::TreeItem item, RECT& rect) const {
    static_assert(sizeof(HTREEITEM) <= sizeof(RECT));
    // The handle is copied as bytes, which avoids writing to the RECT through a pointer of another
    // type. TRUE in the message below asks for the text's rectangle alone, and the call fails for
    // an item that isn't visible, for example under a collapsed parent.
    std::memcpy(&rect, &item, sizeof(item));
    return SendMessageA(page.Report.hwnd(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect)) != FALSE;
}

// Searches leftwards from the text, one pixel at a time, for the check box. The first hit is its
// right edge, so the click goes 4 pixels further in: a hit at 38 clicks at 34. A failed ASSERT or
// FAIL leaves this helper, but the calling test goes on.
void ReportWindowTest::clickStateImage(ui::TreeItem item) {
    RECT text{};
    ASSERT_TRUE(textRect(item, text));
    const int y = (text.top + text.bottom) / 2;
    for (int x = text.left - 1; x >= 0; --x)
        if (page.Report.hitTest({x, y}).onStateImage() && page.Report.hitTest({x, y}).item == item)
            return click({x - 4, y});
    FAIL() << "no check box beside " << page.Report.text(item);
}

void ReportWindowTest::clickText(ui::TreeItem item) {
    RECT text{};
    ASSERT_TRUE(textRect(item, text));
    click({text.left + 4, (text.top + text.bottom) / 2});
}

// The messages are sent straight to the control, so no WM_CHAR is made from them. In the release,
// the top two bits of 0xC0000001 say that the key was down and is now going up; the low 1 is the
// repeat count.
void ReportWindowTest::pressKey(WORD key) {
    page.Report.setFocus();
    SendMessageA(page.Report.hwnd(), WM_KEYDOWN, key, 1);
    SendMessageA(page.Report.hwnd(), WM_KEYUP, key, 0xC0000001);
    pumpMessages();
}
