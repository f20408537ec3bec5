/*
 * Checks the splash and wait windows by creating them for real and asking Windows about their
 * size, place, texts and state. Each test builds the form, calls showNow, finds the top-level
 * window and compares it with the form's own handle, then looks up the child controls by name. The
 * two helpers cover what the tests read through several calls: font weight, and size with
 * position.
 */
#include <gtest/gtest.h>

#include "look/SplashForm.h"
#include "look/WaitForm.h"
#include "support/UiWindows.h"

namespace {

// A control that uses the system font returns a null handle. GetObjectA then fails, and the zeroed
// weight makes the answer false.
bool isBold(HWND control) {
    auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    LOGFONTA info{};
    GetObjectA(font, sizeof(info), &info);
    return info.lfWeight >= FW_BOLD;
}

// The client area starts at 0,0, so its right and bottom are its size. A window exactly as wide as
// its client area has no side borders. Centring rounds down: on a screen 1024 wide, a width of 402
// gives a left edge of (1024 - 402) / 2 = 311.
void expectBorderlessCentred(HWND window, int width, int height) {
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, width);
    EXPECT_EQ(client.bottom, height);
    RECT place;
    GetWindowRect(window, &place);
    EXPECT_EQ(place.right - place.left, width) << "no border";
    EXPECT_EQ(place.left, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    EXPECT_EQ(place.top, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
}

TEST(SplashForm, IsABorderlessCentredWindowWithItsStatusAndTwoBars) {
    TSplashForm splash;
    splash.showNow();
    HWND window = testsupport::findTopLevel("TSplashForm");
    ASSERT_EQ(window, splash.hwnd());
    expectBorderlessCentred(window, 402, 242);
    HWND status = testsupport::requireControl(window, "lblStatus");
    EXPECT_EQ(testsupport::windowText(status), "Please wait, program is loading...");
    EXPECT_EQ(splash.lblStatus.fontColor(), RGB(255, 255, 255));
    splash.setStatus("Loading virus database...");
    EXPECT_EQ(testsupport::windowText(status), "Loading virus database...");
    for (const char* bar : {"ProgressBar", "ProgressBar2"}) {
        HWND control = testsupport::requireControl(window, bar);
        // With FALSE, PBM_GETRANGE returns the upper limit of the range; TRUE would return the
        // lower one.
        EXPECT_EQ(SendMessageA(control, PBM_GETRANGE, FALSE, 0), 100) << bar;
        EXPECT_EQ(SendMessageA(control, PBM_GETPOS, 0, 0), 0) << bar;
    }
}

TEST(WaitForm, IsABorderlessCentredWindowWithTwoTextsAndTheHourglassOverAll) {
    TWaitForm wait;
    wait.Label1.setText("Please wait while repairing...");
    wait.showNow();
    HWND window = testsupport::findTopLevel("TWaitForm");
    ASSERT_EQ(window, wait.hwnd());
    expectBorderlessCentred(window, 360, 54);
    HWND first = testsupport::requireControl(window, "Label1");
    HWND second = testsupport::requireControl(window, "Label2");
    EXPECT_EQ(testsupport::windowText(first), "Please wait while repairing...");
    EXPECT_EQ(testsupport::windowText(second), "(this may take a few minutes so please be patient)");
    EXPECT_TRUE(isBold(first));
    EXPECT_FALSE(isBold(second));
    EXPECT_EQ(wait.Shape1.bounds(), (ui::Rect{0, 0, 360, 54})) << "the shape fills the window";

    // A system cursor loaded with a null instance is shared, so loading it again gives the same
    // handle and comparing handles works.
    HCURSOR hourglass = LoadCursor(nullptr, IDC_WAIT);
    for (HWND over : {window, first, second, wait.Shape1.hwnd()}) {
        // Going back to the arrow before each window keeps the hourglass set by the previous one
        // from passing the check. The message then tells the window that the mouse moved over its
        // client area, without moving the real mouse.
        SetCursor(LoadCursor(nullptr, IDC_ARROW));
        SendMessageA(over, WM_SETCURSOR, reinterpret_cast<WPARAM>(over), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(GetCursor(), hourglass) << testsupport::controlName(over);
    }
}

} // namespace
