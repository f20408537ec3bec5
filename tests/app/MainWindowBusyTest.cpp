// The main window is busy from the start of a scan until its results are left and for
// the whole of a repair: no second scan starts meanwhile, from Next, the monitor's
// request or the weekly scheduler, and closing waits until a running scan has stopped.
#include "MainWindowFixture.h"

#include "support/UiPump.h"
#include "support/UiResponders.h"
#include "support/UiWindows.h"
#include "components/Threads.h"
#include "ui/MessageBox.h"
#include "ui/MessageLoop.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using testsupport::click;
using testsupport::windowText;

constexpr UINT fullScanRequest = WM_USER + 1;
const std::string nothingFound = "Congratulations, no spyware was found on your computer!";

// Answers every message box with OK and records its text; onBox runs while the box is
// up, as something that happens while the user reads it.
class BoxesAnsweredWithOk {
public:
    explicit BoxesAnsweredWithOk(std::function<void(const std::string& text)> onBox = {})
        : onBox_(std::move(onBox)) {
        previous_ = ui::setMessageBoxResponder([this](const std::string& text, const std::string&, UINT) {
            texts.push_back(text);
            if (onBox_)
                onBox_(text);
            return IDOK;
        });
    }
    ~BoxesAnsweredWithOk() { ui::setMessageBoxResponder(previous_); }
    BoxesAnsweredWithOk(const BoxesAnsweredWithOk&) = delete;
    BoxesAnsweredWithOk& operator=(const BoxesAnsweredWithOk&) = delete;

    std::vector<std::string> texts;

private:
    std::function<void(const std::string&)> onBox_;
    ui::MessageBoxResponder previous_;
};

// Clicks Close from outside, as a user would, once the scan's current-object line names a
// registry key: the registry search is running.
class CloseDuringTheRegistrySearch {
public:
    CloseDuringTheRegistrySearch(HWND window, HWND currentObjectLine) {
        watcher_.start([this, window, currentObjectLine] {
            while (!finished_) {
                char text[8] = "";
                DWORD_PTR copied = 0;
                // Answered when the scan next lets messages through; never waits for a
                // window that has stopped answering.
                if (SendMessageTimeoutA(currentObjectLine, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                                        SMTO_ABORTIFHUNG, 200, &copied) &&
                    std::string_view(text).starts_with("HKEY_")) {
                    PostMessageA(window, WM_CLOSE, 0, 0);
                    closed = true;
                    return;
                }
                Sleep(5);
            }
        });
    }
    ~CloseDuringTheRegistrySearch() {
        finished_ = true;
        watcher_.join();
    }

    std::atomic<bool> closed = false;

private:
    std::atomic<bool> finished_ = false;
    Thread watcher_;
};

class MainWindowBusyTest : public MainWindowTest {
protected:
    HWND onPage(TKestrumMainForm::Page page, const std::string& name) const {
        return testsupport::requireControl(form->page(page).hwnd(), name);
    }
    // A click on Next as its page hears it, also when the window is disabled.
    void postNextClick() const {
        const HWND next = onPage(TKestrumMainForm::ScanNowPage, "btnNext");
        PostMessageA(GetParent(next), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(next), BN_CLICKED),
                     reinterpret_cast<LPARAM>(next));
    }
};

TEST_F(MainWindowBusyTest, TheSchedulersMinuteDuringAScanStartsNothingUntilTheResultsAreLeft) {
    writeSettings("[Settings]\r\nEnableScheduler=1\r\nDay=Sunday\r\nHour=00\r\nMinute=00\r\nPerform=Quick scan");
    create().showFirstTime();
    ClockReading now{2, 8, 0}; // a Monday morning
    form->scanScheduler().setClock([&] { return now; });
    ASSERT_TRUE(form->scheduleTimer().enabled());

    bool timerOnDuringTheScan = true;
    int fullScanRequests = 0;
    form->startFullScan = [&] { ++fullScanRequests; };
    BoxesAnsweredWithOk boxes([&](const std::string&) {
        if (boxes.texts.size() != 1)
            return;
        // The scan's closing message is up: the scan has not returned, and Sunday midnight comes.
        now = {1, 0, 0};
        timerOnDuringTheScan = form->scheduleTimer().enabled();
        form->scanScheduler().ScheduleTimerTimer(); // a tick that was on its way
        SendMessageA(form->hwnd(), fullScanRequest, 0, 0);
        postNextClick();
        ui::ProcessMessages();
    });
    click(onPage(TKestrumMainForm::ScanNowPage, "btnNext"));
    EXPECT_FALSE(timerOnDuringTheScan);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{nothingFound});
    EXPECT_EQ(fullScanRequests, 0);
    EXPECT_EQ(form->statistics().TotalScans, 1);
    EXPECT_FALSE(form->scheduleTimer().enabled()) << "the results wait on the Scanning page";
    SendMessageA(form->hwnd(), fullScanRequest, 0, 0);
    EXPECT_EQ(fullScanRequests, 0);

    click(onPage(TKestrumMainForm::ScanningPage, "btnStop2")); // Finish: the window is idle again
    EXPECT_TRUE(form->scheduleTimer().enabled());
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return boxes.texts.size() == 2; }, 5000))
        << "the scheduled scan starts once the window is idle";
    EXPECT_EQ(form->statistics().TotalScans, 2);
}

TEST_F(MainWindowBusyTest, NoScanStartsDuringARepair) {
    testsupport::TempFolder planted;
    const std::string file = planted.write("bad.exe", "bad");
    create().showFirstTime();
    int fullScanRequests = 0;
    form->startFullScan = [&] { ++fullScanRequests; };
    form->reportTree().addFinding("Bad.Threat", "File: " + file);
    form->showPage(TKestrumMainForm::ReportPage);

    bool scanButtonOnDuringTheRepair = true;
    BoxesAnsweredWithOk boxes([&](const std::string& text) {
        if (text.rfind("You are about to quarantine", 0) != 0)
            return;
        scanButtonOnDuringTheRepair = testsupport::isEnabled(control("btnScan"));
        // Waiting in the queue when the repair begins: the monitor's request and a click on Next.
        PostMessageA(form->hwnd(), fullScanRequest, 0, 0);
        postNextClick();
    });
    click(onPage(TKestrumMainForm::ReportPage, "btnRepair"));
    ASSERT_EQ(boxes.texts, std::vector<std::string>{"You are about to quarantine 1 item(s). Continue?"});
    EXPECT_FALSE(scanButtonOnDuringTheRepair);
    EXPECT_EQ(fullScanRequests, 0);
    EXPECT_EQ(form->statistics().TotalScans, 0);
    EXPECT_EQ(form->activePage(), TKestrumMainForm::RepairingPage);
    EXPECT_FALSE(std::filesystem::exists(file)) << "the repair ran to its end";

    // Once the repair has returned, the window takes requests again.
    EXPECT_TRUE(testsupport::isEnabled(control("btnScan")));
    SendMessageA(form->hwnd(), fullScanRequest, 0, 0);
    EXPECT_EQ(fullScanRequests, 1);
}

TEST_F(MainWindowBusyTest, ClosingDuringARepairClosesWhenTheRepairHasEnded) {
    testsupport::TempFolder planted;
    const std::string file = planted.write("bad.exe", "bad");
    create().showFirstTime();
    form->reportTree().addFinding("Bad.Threat", "File: " + file);
    form->showPage(TKestrumMainForm::ReportPage);
    BoxesAnsweredWithOk boxes([&](const std::string&) { PostMessageA(form->hwnd(), WM_CLOSE, 0, 0); });
    click(onPage(TKestrumMainForm::ReportPage, "btnRepair"));
    ASSERT_NE(form->hwnd(), nullptr) << "the window went while the repair went on";
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return form->hwnd() == nullptr; }, 5000));
}

TEST_F(MainWindowBusyTest, ClosingDuringAScanStopsTheScanThenCloses) {
    create().showFirstTime();
    click(onPage(TKestrumMainForm::ScanNowPage, "chkComplete"));
    BoxesAnsweredWithOk boxes;
    // Waiting in the queue when the full scan begins, as a click on Close would.
    PostMessageA(form->hwnd(), WM_CLOSE, 0, 0);
    click(onPage(TKestrumMainForm::ScanNowPage, "btnNext")); // returns when the scan has returned
    ASSERT_NE(form->hwnd(), nullptr) << "the window went while the scan went on";
    EXPECT_EQ(windowText(onPage(TKestrumMainForm::ScanningPage, "lblCurrentFile")), "Scan Complete.");
    EXPECT_EQ(windowText(onPage(TKestrumMainForm::ScanningPage, "lblOS")), "0") << "no drive was walked";
    EXPECT_TRUE(boxes.texts.empty());

    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return form->hwnd() == nullptr; }, 5000));
    MSG quit;
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(MainWindowBusyTest, ClosingDuringTheRegistrySearchEndsItThenCloses) {
    writeSettings("[Settings]\r\nDeepScanReg=1"); // every key of the registry: long enough to close in
    testsupport::TempFolder emptyFolder;
    create().showFirstTime();
    {
        testsupport::DialogAnswers dialogs;
        dialogs.choose(emptyFolder.path().string());
        click(onPage(TKestrumMainForm::ScanNowPage, "lblSelect"));
    }
    BoxesAnsweredWithOk boxes;
    {
        CloseDuringTheRegistrySearch user(form->hwnd(), onPage(TKestrumMainForm::ScanningPage, "lblCurrentFile"));
        click(onPage(TKestrumMainForm::ScanNowPage, "btnNext"));
        ASSERT_TRUE(user.closed);
    }
    ASSERT_NE(form->hwnd(), nullptr) << "the window went while the registry search went on";
    EXPECT_EQ(windowText(onPage(TKestrumMainForm::ScanningPage, "lblCurrentFile")), "Scan Complete.");
    EXPECT_TRUE(boxes.texts.empty()) << "a scan ended by closing says nothing";
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return form->hwnd() == nullptr; }, 5000));
}

} // namespace
