// The main program with "RealTimeMonitor.exe" in its program folder: page 1 shows the
// monitor's line and switch, the program is started and stopped from there, and the
// main program's own repair is not questioned.
#include "MainWindowFixture.h"

#include "../realtime/RealTimeDriver.h"
#include "protection/MonitorRegistry.h"
#include "protection/RealTimeMonitorNames.h"
#include "realtime/DecisionStore.h"
#include "support/UiPump.h"
#include "support/UiWindows.h"
#include "ui/MessageBox.h"

namespace {

using testsupport::click;
using testsupport::isShowing;
using testsupport::windowText;

constexpr const char* repairedValue = "VarnholtRepairedByTheMainProgram";

class MainWindowRealTimeTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        forgetDecisions();
        copyBuiltMonitor(folder.withSlash());
        block.writeText("0");
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        if (const HWND monitor = FindWindowA(realTimeMonitorWindowClass, realTimeMonitorCaption)) {
            PostMessageA(monitor, WM_CLOSE, 0, 0);
            testsupport::waitFor([] { return !FindWindowA(realTimeMonitorWindowClass, realTimeMonitorCaption); },
                                 "the monitor ends");
        }
        forgetDecisions();
    }
    HWND onPage(TKestrumMainForm::Page page, const std::string& name) const {
        return testsupport::requireControl(form->page(page).hwnd(), name);
    }
    // Started with the program, as "Start with the program" ticked does.
    void startWithMonitoring() {
        writeSettings("[Settings]\r\nchkAutoStartMonitor.Checked=1");
        create().showFirstTime();
        testsupport::waitFor(
            [this] {
                return FindWindowA(realTimeMonitorWindowClass, realTimeMonitorCaption) && started.read() == textValue("1");
            },
            "the monitor runs and monitors");
    }

    SavedValue started{HKEY_CURRENT_USER, monitorKeyPath, startedValue};
    SavedValue block{HKEY_CURRENT_USER, monitorKeyPath, blockAllProcessesValue};
    SavedValue repaired{HKEY_CURRENT_USER, userRunKey, repairedValue};
};

} // namespace

TEST_F(MainWindowRealTimeTest, ThePageShowsTheMonitorItStartsAndItsSwitchStopsIt) {
    repaired.remove();
    startWithMonitoring();
    click(control("btnActiveMonitor"));
    const HWND status = onPage(TKestrumMainForm::ActiveMonitoringPage, "lblAM");
    EXPECT_TRUE(isShowing(status));
    EXPECT_TRUE(isShowing(onPage(TKestrumMainForm::ActiveMonitoringPage, "chkAutoStartMonitor")));
    testsupport::pumpMessagesFor(1500);
    EXPECT_EQ(windowText(status), "Active monitoring is enabled.") << "the display fell back to off";

    click(onPage(TKestrumMainForm::ActiveMonitoringPage, "img_EnableDisable2"));
    EXPECT_EQ(windowText(status), "Active monitoring is disabled.");
    testsupport::waitFor([this] { return started.read() == textValue("0"); }, "the monitor stops monitoring");
    testsupport::pumpMessagesFor(1500);
    EXPECT_EQ(windowText(status), "Active monitoring is disabled.") << "the display came back on";
    repaired.writeText("C:\\after-the-stop.exe");
    EXPECT_EQ(waitForQuestion(repairedValue, 3000), nullptr) << "a question came after the stop";
}

TEST_F(MainWindowRealTimeTest, TheMainProgramsRepairOfARunValueIsNotQuestioned) {
    repaired.writeText("C:\\bad.exe");
    startWithMonitoring();
    const auto previous = ui::setMessageBoxResponder([](const std::string&, const std::string&, UINT) { return IDOK; });
    form->reportTree().addFinding("Bad.Threat", std::string("Registry value: \"") + repairedValue +
                                                    "\"; Location: \"HKEY_CURRENT_USER\\" + userRunKey + "\"");
    form->showPage(TKestrumMainForm::ReportPage);
    click(onPage(TKestrumMainForm::ReportPage, "btnRepair"));
    ui::setMessageBoxResponder(previous);
    EXPECT_EQ(repaired.read(), std::nullopt)
        << "the repair left the value: " << windowText(onPage(TKestrumMainForm::RepairingPage, "RepairLog"));
    EXPECT_EQ(waitForQuestion(repairedValue, 3000), nullptr) << "the repair's own change was questioned";
    EXPECT_EQ(repaired.read(), std::nullopt) << "the monitor put the repaired value back";
    EXPECT_EQ(block.read(), textValue("0"));
}
