#include "protection/MonitorControl.h"

#include "components/FileState.h"
#include "components/ProgramFolder.h"
#include "protection/MonitorPictures.h"
#include "protection/MonitorRegistry.h"
#include "protection/RealTimeMonitorNames.h"

#include <shellapi.h>

#include <string>

namespace {

constexpr COLORREF green = RGB(0, 128, 0);
constexpr COLORREF red = RGB(255, 0, 0);

// On the start page the switch sits beside the statistics, above the Next button; on the
// "ActiveMonitoring" page in its bottom right corner.
constexpr ui::Rect startPageSwitch{340, 410, 250, 35};
// Wide enough for "Active monitoring: off" in bold beside its lamp.
constexpr ui::Rect monitoringPageSwitch{405, 460, 185, 32};
// With the monitor present, its line and "Start with the program" take the strip below
// the process manager, left of the switch.
constexpr ui::Rect shownAutoStart{10, 460, 250, 17};
constexpr ui::Rect shownStatus{10, 480, 380, 14};

HWND realTimeMonitorWindow() { return FindWindowA(realTimeMonitorWindowClass, realTimeMonitorCaption); }

void hide(ui::Window& control) { control.setVisible(false); }

} // namespace

MonitorControl::MonitorControl(const ui::Window& startPage, const ui::Window& activeMonitoringPage)
    : imgEnableDisable(startPage, "imgEnableDisable", startPageSwitch,
                       monitoringSwitchPicture(false, startPageSwitch.width, startPageSwitch.height)),
      imgEnableDisable2(startPage, "imgEnableDisable2", startPageSwitch,
                        monitoringSwitchPicture(true, startPageSwitch.width, startPageSwitch.height)),
      Label32(startPage, "Label32", "Active monitoring is", {340, 392, 120, 14}),
      lblAMStatus(startPage, "lblAMStatus", "Not loaded", {462, 392, 100, 14}),
      img_EnableDisable(activeMonitoringPage, "img_EnableDisable", monitoringPageSwitch,
                        monitoringSwitchPicture(false, monitoringPageSwitch.width, monitoringPageSwitch.height)),
      img_EnableDisable2(activeMonitoringPage, "img_EnableDisable2", monitoringPageSwitch,
                         monitoringSwitchPicture(true, monitoringPageSwitch.width, monitoringPageSwitch.height)),
      lblAM(activeMonitoringPage, "lblAM", "Active monitoring is disabled.", {10, 466, 250, 14}),
      chkAutoStartMonitor(activeMonitoringPage, "chkAutoStartMonitor", "Start with the program", {10, 444, 200, 17}),
      MonitorTimer(1000, true) {
    for (ui::Window* control : std::initializer_list<ui::Window*>{
             &imgEnableDisable, &imgEnableDisable2, &Label32, &lblAMStatus, &img_EnableDisable,
             &img_EnableDisable2, &lblAM, &chkAutoStartMonitor})
        hide(*control);
    // The design keeps the page's line and box hidden for an outside program; with
    // "RealTimeMonitor.exe" in the program folder they are shown, and the page's pictures
    // switch monitoring like the start page's.
    monitorPresent_ = fileExists(ProgramFolder() + realTimeMonitorFileName);
    if (monitorPresent_) {
        chkAutoStartMonitor.setBounds(shownAutoStart);
        lblAM.setBounds(shownStatus);
        chkAutoStartMonitor.setVisible(true);
        lblAM.setVisible(true);
        for (ui::Image* picture : {&img_EnableDisable, &img_EnableDisable2}) {
            picture->setCursor(LoadCursor(nullptr, IDC_HAND));
            picture->onClick = [this] { imgEnableDisableClick(); };
        }
    }
    imgEnableDisable.setCursor(LoadCursor(nullptr, IDC_HAND));
    imgEnableDisable2.setCursor(LoadCursor(nullptr, IDC_HAND));
    imgEnableDisable.onClick = [this] { imgEnableDisableClick(); };
    imgEnableDisable2.onClick = [this] { imgEnableDisableClick(); };
    MonitorTimer.onTimer = [this] { MonitorTimerTimer(); };
}

bool MonitorControl::IsRealTimeMonitorRunning() {
    const bool windowExists = realTimeMonitorWindow() != nullptr;
    if (windowExists && MonitorLaunched) {
        writeMonitorFlag(startedValue, true);
        MonitorLaunched = false;
        return true;
    }
    const bool started = readMonitorFlag(startedValue, false);
    return windowExists && started;
}

void MonitorControl::showState(bool on) {
    imgEnableDisable.setVisible(!on);
    img_EnableDisable.setVisible(!on);
    imgEnableDisable2.setVisible(on);
    img_EnableDisable2.setVisible(on);
    lblAM.setFontColor(on ? green : red);
    lblAM.setText(on ? "Active monitoring is enabled." : "Active monitoring is disabled.");
    lblAMStatus.setFontColor(on ? green : red);
    lblAMStatus.setText(on ? "Loaded" : "Not loaded");
}

void MonitorControl::EnableActiveMonitoring() {
    showState(true);
    if (MonitorDisplayOnly || IsRealTimeMonitorRunning())
        return;
    if (const HWND monitor = realTimeMonitorWindow()) {
        PostMessageA(monitor, startMonitoringMessage, 0, 0);
        return;
    }
    // A missing program fails without a message; the next tick finds no window and
    // turns the display off again.
    const std::string program = ProgramFolder() + realTimeMonitorFileName;
    ShellExecuteA(nullptr, "open", program.c_str(), realTimeMonitorParameters, nullptr, SW_SHOWNORMAL);
    MonitorLaunched = true;
}

void MonitorControl::DisableActiveMonitoring() {
    showState(false);
    if (MonitorDisplayOnly)
        return;
    if (const HWND monitor = realTimeMonitorWindow())
        PostMessageA(monitor, stopMonitoringMessage, 0, 0);
}

void MonitorControl::imgEnableDisableClick() {
    if (imgEnableDisable.visible())
        EnableActiveMonitoring();
    else
        DisableActiveMonitoring();
}

// Before either state has been shown both pictures are hidden and nothing changes.
void MonitorControl::MonitorTimerTimer() {
    MonitorDisplayOnly = true;
    if (IsRealTimeMonitorRunning()) {
        if (img_EnableDisable.visible())
            EnableActiveMonitoring();
    } else if (img_EnableDisable2.visible()) {
        DisableActiveMonitoring();
    }
    MonitorDisplayOnly = false;
}

// With the monitor present and not started with the program, the display shows off, so
// that the user has a switch to press.
void MonitorControl::FormShow() {
    if (chkAutoStartMonitor.checked()) {
        EnableActiveMonitoring();
    } else if (monitorPresent_) {
        MonitorDisplayOnly = true;
        DisableActiveMonitoring();
        MonitorDisplayOnly = false;
    }
}
