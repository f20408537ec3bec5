#include <gtest/gtest.h>

#include "ui/Button.h"
#include "ui/Form.h"

namespace {

class TestForm : public ui::Form {
public:
    TestForm()
        : Form({.className = "TVarnholtUiTestForm", .caption = "Toolkit test form",
                .clientWidth = 300, .clientHeight = 200}) {}

    ui::Button btnOk{*this, "btnUiTestAtom", "OK", {10, 10, 90, 25}};
    int userMessages = 0;

protected:
    std::optional<LRESULT> handleMessage(UINT message, WPARAM, LPARAM) override {
        if (message != WM_USER + 1)
            return std::nullopt;
        ++userMessages;
        return 0;
    }
};

std::string nameOf(HWND window) {
    auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropA(window, "Name")));
    char name[256] = "";
    if (atom)
        GlobalGetAtomNameA(atom, name, sizeof(name));
    return name;
}

TEST(Form, IsFoundByItsClassAndTextAndHasTheAskedClientSize) {
    TestForm form;
    EXPECT_EQ(FindWindowA("TVarnholtUiTestForm", nullptr), form.hwnd());
    EXPECT_EQ(FindWindowA(nullptr, "Toolkit test form"), form.hwnd());
    EXPECT_EQ(form.clientRect(), (ui::Rect{0, 0, 300, 200}));
}

TEST(Form, ControlsCarryTheirNameUntilDestroyed) {
    TestForm form;
    HWND button = form.btnOk.hwnd();
    ATOM atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropA(button, "Name")));
    EXPECT_EQ(nameOf(button), "btnUiTestAtom");
    EXPECT_EQ(GetParent(button), form.hwnd());
    DestroyWindow(form.hwnd());
    EXPECT_FALSE(IsWindow(button));
    char name[64];
    EXPECT_EQ(GlobalGetAtomNameA(atom, name, sizeof(name)), 0u) << "the atom was deleted";
}

TEST(Form, ClicksReachTheControlAndOtherMessagesTheOwner) {
    TestForm form;
    int clicks = 0;
    form.btnOk.onClick = [&] { ++clicks; };
    SendMessageA(form.btnOk.hwnd(), BM_CLICK, 0, 0);
    SendMessageA(form.hwnd(), WM_USER + 1, 0, 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form.userMessages, 1);
}

} // namespace
