// The window of the Winsock repair tool and its modal life.
#include "WinsockRepairFixture.h"

#include "support/UiWindows.h"
#include "ui/Panel.h"

namespace winsocktests {
namespace {

using testsupport::findTopLevel;
using testsupport::isEnabled;
using testsupport::requireControl;
using testsupport::windowText;

class WinsockForm : public WinsockRepairTest {};

TEST_F(WinsockForm, ShowsTheReleaseAndOffersTheCommandsOnlyWhereItKnowsTheSettings) {
    struct Case {
        int code;
        const char* shown;
        bool commands;
    };
    const Case cases[] = {
        {6, "Windows XP", true},
        {5, "Windows 2000", true},
        {2, "Windows 98 Second Edition", true},
        {3, "Windows Millennium Edition", true},
        {4, "Windows NT", false},
        {-1, "Unknown", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const HWND window = form(c.code).hwnd();
        EXPECT_EQ(windowText(window), "Winsock Repair Tool");
        EXPECT_EQ(windowText(requireControl(window, "lblOS")), c.shown);
        for (const char* command : {"btnBackup", "btnRestore", "btnDiagnose", "btnRepair"})
            EXPECT_EQ(isEnabled(requireControl(window, command)), c.commands) << command;
        EXPECT_TRUE(isEnabled(requireControl(window, "btnExit")));
        EXPECT_EQ(windowText(requireControl(window, "lblStatus")).empty(), c.commands);
        RECT client{};
        GetClientRect(window, &client);
        EXPECT_EQ(client.right, 602);
        EXPECT_EQ(client.bottom, 251);
    }
}

// What the timer below saw of the tool while it was shown.
bool ownerDisabledWhileShown = false;
std::string releaseShown;
HWND ownerWindow = nullptr;

void CALLBACK exitTheTool(HWND, UINT, UINT_PTR timer, DWORD) {
    const HWND tool = findTopLevel("TWinsockRepairForm", "Winsock Repair Tool");
    if (!tool || !IsWindowVisible(tool))
        return;
    KillTimer(nullptr, timer);
    ownerDisabledWhileShown = !IsWindowEnabled(ownerWindow);
    releaseShown = windowText(requireControl(tool, "lblOS"));
    testsupport::click(requireControl(tool, "btnExit"));
}

// The tool is modal: the window that holds the button it is opened from (here a panel,
// as the workshop sits in the main window's page) takes no input until Exit closes it,
// and the tool is gone when the call returns.
TEST_F(WinsockForm, ShowWinsockRepairToolIsModalUntilExit) {
    ui::Form owner({.className = "WinsockToolOwner", .caption = "Winsock tool owner"});
    ui::Panel embedded(owner, "embedded", {0, 0, 200, 100});
    owner.show();
    ownerWindow = owner.hwnd();
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, exitTheTool);

    ShowWinsockRepairTool(embedded.hwnd());

    KillTimer(nullptr, timer);
    EXPECT_TRUE(ownerDisabledWhileShown);
    EXPECT_EQ(releaseShown, in98Mode() ? "Windows 98 Second Edition" : "Windows XP");
    EXPECT_TRUE(IsWindowEnabled(owner.hwnd()));
    EXPECT_EQ(findTopLevel("TWinsockRepairForm"), nullptr);
}

} // namespace
} // namespace winsocktests
