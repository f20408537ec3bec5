#include "monitor/ActiveMonitorForm.h"

#include "MonitorTestSupport.h"
#include "components/ActiveMonitorNames.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// 4 * 60 * 60 * 1000 milliseconds, the unit of the tick counts.
constexpr std::uint32_t fourHours = 14'400'000;

class ActiveMonitorFormTest : public ::testing::Test {
protected:
    // The form of a program lying in the temp folder, whose idle time the test decides.
    std::unique_ptr<TVarnholtActiveMonitorForm> makeForm(const std::string& programPath) {
        ActiveMonitorOptions options;
        options.programPath = programPath;
        // The lambda reads the member on each call, so a later assignment to ticks reaches a form
        // that already exists. It holds this, so the form must not outlive the fixture.
        options.inputTicks = [this] { return ticks; };
        options.endProgramOnClose = false;
        return std::make_unique<TVarnholtActiveMonitorForm>(std::move(options));
    }
    std::string programInTemp() const { return temp.withSlash() + activeMonitorFileName; }

    // Declared first and so destroyed last: the old Run value comes back after the temp folder is
    // gone.
    RunValueGuard runValue;
    testsupport::TempFolder temp;
    InputTicks ticks;
};

} // namespace

TEST_F(ActiveMonitorFormTest, WritesTheRunValueBareOrQuotedButNeverRewritesIt) {
    struct Case {
        std::string programPath;
        std::string expected;
    };
    const Case cases[] = {
        {"C:\\Tools\\monitor.exe", "C:\\Tools\\monitor.exe"},
        {"C:\\Program Files\\Varnholt\\Varnholt Active Monitor.exe",
         "\"C:\\Program Files\\Varnholt\\Varnholt Active Monitor.exe\""},
    };
    for (const Case& c : cases) {
        // Each case needs an absent value, because a value that is already there is left as it is.
        deleteRunValue();
        makeForm(c.programPath);
        EXPECT_EQ(readRunValue(), c.expected);
    }
    // A value naming another program must survive the creation of a form.
    writeRunValue("C:\\Elsewhere\\other.exe");
    makeForm(programInTemp());
    EXPECT_EQ(readRunValue(), "C:\\Elsewhere\\other.exe");
}

TEST_F(ActiveMonitorFormTest, IdleTimeOfFourHoursPostsTheRequestToTheMainWindow) {
    struct Case {
        const char* what;
        InputTicks ticks;
        bool posted;
    };
    // The pairs are the current tick count and that of the last input. In the wrapped case the
    // unsigned difference 2,000 - (2,000 - 14,400,000 - 1,000) is 14,401,000, one second into the
    // window.
    const Case cases[] = {
        {"exactly four hours", {fourHours + 50, 50}, true},
        {"four hours and three seconds", {fourHours + 3'000, 0}, true},
        {"four hours, three seconds and one millisecond", {fourHours + 3'001, 0}, false},
        {"a minute short", {fourHours - 60'000, 0}, false},
        {"tick count wrapped past 2^32", {2'000, 2'000u - fourHours - 1'000u}, true},
    };
    writeStandInMainProgram(temp.withSlash());
    auto form = makeForm(programInTemp());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new window per case starts with an empty record, so messages of the case before are
        // not counted again.
        RecordingMainWindow mainWindow;
        ticks = c.ticks;
        form->TimerTimer();
        EXPECT_TRUE(form->timerEnabled());
        const auto messages = mainWindow.userMessages();
        if (c.posted) {
            // ASSERT rather than EXPECT, since the lines below index the first message.
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].message, WM_USER + 1u);
            EXPECT_EQ(messages[0].wParam, 0u);
            EXPECT_EQ(messages[0].lParam, 0);
        } else {
            EXPECT_TRUE(messages.empty());
        }
    }
    EXPECT_FALSE(waitForStandInCommandLine(temp.withSlash(), 300)) << "the main program was started";
}

TEST_F(ActiveMonitorFormTest, WithoutAMainWindowStartsTheMainProgramWithFull) {
    // The form would find such a window and no program would be started.
    ASSERT_EQ(FindWindowA(mainWindowClass, nullptr), nullptr) << "a main window of another program is open";
    writeStandInMainProgram(temp.withSlash());
    auto form = makeForm(programInTemp());

    // One millisecond past the three seconds of tolerance, so nothing may start.
    ticks = {fourHours + 3'001, 0};
    form->TimerTimer();
    EXPECT_FALSE(waitForStandInCommandLine(temp.withSlash(), 1'000));

    ticks = {fourHours, 0};
    form->TimerTimer();
    const auto commandLine = waitForStandInCommandLine(temp.withSlash(), 10'000);
    ASSERT_TRUE(commandLine);
    EXPECT_NE(commandLine->find(mainProgramFileName), std::string::npos) << *commandLine;
    EXPECT_EQ(commandLine->substr(commandLine->size() - 6), " /full") << *commandLine;
}

TEST_F(ActiveMonitorFormTest, MissingMainProgramPassesSilently) {
    auto form = makeForm(programInTemp());
    ticks = {fourHours, 0};
    form->TimerTimer();
    EXPECT_TRUE(form->timerEnabled());
}

TEST_F(ActiveMonitorFormTest, ShownOffTheScreenWithoutItsApplicationWindow) {
    const HWND application = CreateWindowExA(0, "STATIC", "Varnholt Active Monitor", WS_POPUP | WS_VISIBLE, 0, 0,
                                             10, 10, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ActiveMonitorOptions options;
    options.programPath = programInTemp();
    options.applicationWindow = application;
    options.endProgramOnClose = false;
    TVarnholtActiveMonitorForm form(std::move(options));
    EXPECT_EQ(GetWindow(form.hwnd(), GW_OWNER), application);
    form.FormShow();
    RECT place;
    GetWindowRect(form.hwnd(), &place);
    EXPECT_EQ(place.left, 5000);
    EXPECT_EQ(place.top, 5000);
    EXPECT_TRUE(IsWindowVisible(form.hwnd()));
    EXPECT_FALSE(IsWindowVisible(application));
    EXPECT_NE(GetWindowLongA(application, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    // Destroying an owner also destroys the windows it owns, so the form's window is gone before
    // the form's destructor runs.
    DestroyWindow(application);
}

TEST_F(ActiveMonitorFormTest, EndOfSessionQueryClosesTheFormAndAgrees) {
    auto form = makeForm(programInTemp());
    const HWND window = form->hwnd();
    // The window belongs to this thread, so the call runs the window procedure directly and the
    // close is done on return.
    EXPECT_EQ(SendMessageA(window, WM_QUERYENDSESSION, 0, 0), TRUE);
    EXPECT_FALSE(IsWindow(window));
}
