#include "protection/MonitorControl.h"

#include "ProtectionTestSupport.h"
#include "protection/MonitorRegistry.h"
#include "protection/RealTimeMonitorNames.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

enum class Display { None, On, Off };

class MonitorControlTest : public ::testing::Test {
protected:
    Display display() const {
        const bool off = monitor.imgEnableDisable.visible() && monitor.img_EnableDisable.visible();
        const bool on = monitor.imgEnableDisable2.visible() && monitor.img_EnableDisable2.visible();
        EXPECT_FALSE(on && off);
        EXPECT_EQ(off, monitor.imgEnableDisable.visible() || monitor.img_EnableDisable.visible());
        EXPECT_EQ(on, monitor.imgEnableDisable2.visible() || monitor.img_EnableDisable2.visible());
        return on ? Display::On : off ? Display::Off : Display::None;
    }

    std::string standInLog() const {
        std::ifstream in(temp.withSlash() + "realtime.log", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void installStandIn() const {
        writeEmbeddedProgram("REALTIME_STAND_IN_EXE", temp.withSlash() + realTimeMonitorFileName);
    }

    // Starts the stand-in as someone other than the main program would.
    void startStandInDirectly() {
        installStandIn();
        const std::string program = temp.withSlash() + realTimeMonitorFileName;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        std::string commandLine = "\"" + program + "\"";
        PROCESS_INFORMATION info{};
        ASSERT_TRUE(CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                   &startup, &info));
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
        ASSERT_TRUE(waitForStandIn(true));
    }

    static HWND standInWindow() { return FindWindowA(realTimeMonitorWindowClass, realTimeMonitorCaption); }
    static bool waitForStandIn(bool present) {
        return pumpUntil([present] { return (standInWindow() != nullptr) == present; }, 10'000);
    }
    void closeStandIn() {
        if (const HWND window = standInWindow())
            PostMessageA(window, WM_CLOSE, 0, 0);
        waitForStandIn(false);
    }
    void TearDown() override { closeStandIn(); }

    SavedUserValue started{monitorKeyPath, startedValue};
    testsupport::TempFolder temp;
    ProgramFolderOverride programFolder{temp.withSlash()};
    PageHost host;
    MonitorControl monitor{host.startPage, host.secondPage};
};

} // namespace

TEST_F(MonitorControlTest, ControlsStartHiddenAndTheTimerLeavesThemSo) {
    startStandInDirectly();
    started.write("1");
    EXPECT_TRUE(monitor.MonitorTimer.enabled());
    EXPECT_EQ(display(), Display::None);
    monitor.MonitorTimerTimer();
    EXPECT_EQ(display(), Display::None);
    const ui::Window* hiddenControls[] = {&monitor.Label32, &monitor.lblAMStatus, &monitor.lblAM,
                                          &monitor.chkAutoStartMonitor};
    for (const ui::Window* hidden : hiddenControls)
        EXPECT_FALSE(hidden->visible()) << hidden->name();
}

TEST_F(MonitorControlTest, LaunchedMonitorIsFollowedUntilItClosesWithoutAStopMessage) {
    installStandIn();
    monitor.EnableActiveMonitoring();
    EXPECT_EQ(display(), Display::On);
    EXPECT_EQ(monitor.lblAM.text(), "Active monitoring is enabled.");
    EXPECT_EQ(monitor.lblAM.fontColor(), RGB(0, 128, 0));
    EXPECT_EQ(monitor.lblAMStatus.text(), "Loaded");
    ASSERT_TRUE(waitForStandIn(true));
    EXPECT_NE(standInLog().find("/start /minimize"), std::string::npos) << standInLog();

    // The first sight of the launched monitor's window remembers that this program started it.
    EXPECT_TRUE(monitor.IsRealTimeMonitorRunning());
    EXPECT_EQ(started.read(), "1");
    EXPECT_TRUE(monitor.IsRealTimeMonitorRunning());
    monitor.MonitorTimerTimer();
    EXPECT_EQ(display(), Display::On);

    closeStandIn();
    ASSERT_NE(display(), Display::Off);
    EXPECT_TRUE(pumpUntil([&] { return display() == Display::Off; }, 30'000)) << "the timer kept the display on";
    EXPECT_EQ(monitor.lblAM.text(), "Active monitoring is disabled.");
    EXPECT_EQ(monitor.lblAMStatus.text(), "Not loaded");
    EXPECT_EQ(monitor.lblAMStatus.fontColor(), RGB(255, 0, 0));
    EXPECT_EQ(standInLog().find("stop"), std::string::npos) << standInLog();
}

TEST_F(MonitorControlTest, ClicksSendStartAndStopToARunningMonitor) {
    startStandInDirectly();
    started.write("0");
    monitor.DisableActiveMonitoring();
    ASSERT_EQ(display(), Display::Off);
    SendMessageA(monitor.imgEnableDisable.hwnd(), BM_CLICK, 0, 0);
    EXPECT_EQ(display(), Display::On);
    SendMessageA(monitor.imgEnableDisable2.hwnd(), BM_CLICK, 0, 0);
    EXPECT_EQ(display(), Display::Off);
    ASSERT_TRUE(pumpUntil([&] { return standInLog().find("start\r\nstop") != std::string::npos; }, 5'000))
        << standInLog();
    EXPECT_EQ(standInLog().find("start\r\nstop\r\n"), standInLog().find("start")) << standInLog();
}

TEST_F(MonitorControlTest, MonitorStartedEarlierIsShownOnWithoutBeingStartedAgain) {
    startStandInDirectly();
    started.write("1");
    monitor.DisableActiveMonitoring();
    monitor.MonitorTimerTimer();
    EXPECT_EQ(display(), Display::On);
    monitor.EnableActiveMonitoring();
    // Its window goes only after it has read every request posted before the close.
    closeStandIn();
    // Only the stop of the first call reached it: a running monitor is not started twice.
    EXPECT_EQ(standInLog().find("start"), std::string::npos) << standInLog();
    EXPECT_NE(standInLog().find("stop"), std::string::npos) << standInLog();
}

TEST_F(MonitorControlTest, FirstShowEnablesMonitoringOnlyWhenStartWithTheProgramIsTicked) {
    monitor.FormShow();
    EXPECT_EQ(display(), Display::None);
    monitor.chkAutoStartMonitor.setChecked(true);
    monitor.FormShow();
    EXPECT_EQ(display(), Display::On);
}

TEST(MonitorRegistry, BlockAllProcessesIsWrittenAsOneOrZero) {
    SavedUserValue block{monitorKeyPath, blockAllProcessesValue};
    SetBlockAllProcesses(true);
    EXPECT_EQ(block.read(), "1");
    EXPECT_TRUE(readMonitorFlag(blockAllProcessesValue, false));
    SetBlockAllProcesses(false);
    EXPECT_EQ(block.read(), "0");
    EXPECT_FALSE(readMonitorFlag(blockAllProcessesValue, true));
}
