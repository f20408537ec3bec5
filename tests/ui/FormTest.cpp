#include <gtest/gtest.h>

#include <stdexcept>

#include "support/UiWindows.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Edit.h"
#include "ui/Exceptions.h"
#include "ui/Form.h"
#include "ui/MessageLoop.h"
#include "ui/Panel.h"

namespace {

class TestForm : public ui::Form {
public:
    TestForm()
        : Form({.className = "TVarnholtUiTestForm", .caption = "Toolkit test form",
                .clientWidth = 300, .clientHeight = 200, .style = ui::borderlessStyle}) {}

    ui::Button btnOk{*this, "btnUiTestOk", "OK", {10, 10, 90, 25}};
    ui::Panel panel{*this, "panelUiTest", {10, 50, 200, 100}};
    ui::Button btnOnPanel{panel, "btnUiTestOnPanel", "On panel", {10, 10, 90, 25}};
    std::vector<UINT> ownerMessages;

protected:
    std::optional<LRESULT> handleMessage(UINT message, WPARAM, LPARAM) override {
        if (message < WM_USER)
            return std::nullopt;
        ownerMessages.push_back(message);
        return 7;
    }
};

TEST(Form, IsFoundByItsClassAndTextAndHasTheAskedClientSize) {
    TestForm form;
    EXPECT_EQ(FindWindowA("TVarnholtUiTestForm", nullptr), form.hwnd());
    EXPECT_EQ(testsupport::findTopLevel("TVarnholtUiTestForm", "Toolkit test form"), form.hwnd());
    EXPECT_EQ(form.clientRect(), (ui::Rect{0, 0, 300, 200}));
    EXPECT_EQ(GetWindowLongA(form.hwnd(), GWL_STYLE) & WS_CAPTION, 0);
    // Centred on the screen.
    ui::Rect place = form.bounds();
    EXPECT_EQ(place.x, (GetSystemMetrics(SM_CXSCREEN) - 300) / 2);
    EXPECT_EQ(place.y, (GetSystemMetrics(SM_CYSCREEN) - 200) / 2);
}

TEST(Form, ControlsCarryTheirNameAtomUntilTheirWindowIsDestroyed) {
    TestForm form;
    HWND onPanel = testsupport::findControl(form.hwnd(), "btnUiTestOnPanel");
    ASSERT_EQ(onPanel, form.btnOnPanel.hwnd()) << "found below a panel too";
    auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropA(onPanel, "Name")));
    ASSERT_NE(atom, 0);
    DestroyWindow(form.hwnd());
    EXPECT_FALSE(IsWindow(onPanel));
    EXPECT_EQ(form.btnOnPanel.hwnd(), nullptr) << "the object knows its window is gone";
    char name[64];
    EXPECT_EQ(GlobalGetAtomNameA(atom, name, sizeof(name)), 0u) << "the atom was deleted";
}

TEST(Form, DestroyingAControlObjectRemovesItsWindowAndName) {
    TestForm form;
    HWND window;
    {
        ui::Button temporary{form, "btnUiTestTemporary", "Temporary", {0, 0, 50, 20}};
        window = temporary.hwnd();
        EXPECT_EQ(testsupport::findControl(form.hwnd(), "btnUiTestTemporary"), window);
    }
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(testsupport::findControl(form.hwnd(), "btnUiTestTemporary"), nullptr);
}

TEST(Form, ClicksReachTheControlOnFormsAndPanelsAndOtherMessagesTheOwner) {
    TestForm form;
    std::vector<std::string> clicked;
    form.btnOk.onClick = [&] { clicked.push_back("form"); };
    form.btnOnPanel.onClick = [&] { clicked.push_back("panel"); };
    testsupport::click(form.btnOk.hwnd());
    testsupport::click(form.btnOnPanel.hwnd());
    EXPECT_EQ(clicked, (std::vector<std::string>{"form", "panel"}));
    EXPECT_EQ(SendMessageA(form.hwnd(), WM_USER + 1, 0, 0), 7);
    EXPECT_EQ(form.ownerMessages, std::vector<UINT>{WM_USER + 1});
}

TEST(Form, AnExceptionFromAHandlerGoesToTheExceptionHandler) {
    TestForm form;
    std::string reported;
    ui::ExceptionHandler previous =
        ui::setExceptionHandler([&](const std::exception& error) { reported = error.what(); });
    form.btnOk.onClick = [] { throw std::runtime_error("handler failed"); };
    int after = 0;
    form.btnOnPanel.onClick = [&] { ++after; };
    SendMessageA(form.btnOk.hwnd(), BM_CLICK, 0, 0);
    SendMessageA(form.btnOnPanel.hwnd(), BM_CLICK, 0, 0);
    ui::setExceptionHandler(std::move(previous));
    EXPECT_EQ(reported, "handler failed");
    EXPECT_EQ(after, 1) << "the window goes on working";
}

TEST(Form, TheTabKeyMovesTheFocusInTheOrderTheControlsWereMade) {
    TestForm form;
    ui::Edit first{form.panel, "editUiFirst", {10, 40, 100, 21}};
    ui::CheckBox second{form, "chkUiSecond", "Second", {120, 10, 100, 17}};
    form.show();
    form.btnOk.setFocus();
    std::vector<std::string> visited;
    for (int press = 0; press < 4; ++press) {
        PostMessageA(GetFocus(), WM_KEYDOWN, VK_TAB, 1);
        ui::ProcessMessages();
        visited.push_back(testsupport::controlName(GetFocus()));
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"btnUiTestOnPanel", "editUiFirst", "chkUiSecond",
                                                 "btnUiTestOk"}));
}

} // namespace
