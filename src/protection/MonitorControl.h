#pragma once
// The main program's view of the real-time activity monitor: the switch pictures on the
// start page and the "ActiveMonitoring" page, the start and stop of monitoring through
// window messages, and a timer that keeps the display in step with the monitor.
#include "ui/CheckBox.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Timer.h"

class MonitorControl {
public:
    // Creates the controls, all hidden, on the two pages (with the monitor program in the
    // program folder, the page's line and box are shown); the timer runs at once.
    MonitorControl(const ui::Window& startPage, const ui::Window& activeMonitoringPage);

    // True when the monitor's window exists and this program started it (now or in an
    // earlier run, as "Started" remembers).
    bool IsRealTimeMonitorRunning();
    // The "on" display; starts monitoring unless only the display is brought up to date.
    void EnableActiveMonitoring();
    // The "off" display; stops monitoring unless only the display is brought up to date.
    void DisableActiveMonitoring();
    void imgEnableDisableClick();
    void MonitorTimerTimer();
    // The main window's first show: monitoring on when "Start with the program" is ticked.
    void FormShow();
    // Whether the "ActiveMonitoring" page shows the monitor's line and box; they take
    // the page's bottom strip of this height.
    bool pageDisplayShown() const { return monitorPresent_; }
    static constexpr int pageDisplayHeight = 44;

    // Start page: a visible imgEnableDisable means monitoring is off and a click
    // switches it on; imgEnableDisable2 means the opposite.
    ui::Image imgEnableDisable;
    ui::Image imgEnableDisable2;
    ui::Label Label32;
    ui::Label lblAMStatus;
    // "ActiveMonitoring" page: the same pair as pictures only.
    ui::Image img_EnableDisable;
    ui::Image img_EnableDisable2;
    ui::Label lblAM;
    // "Start with the program"; its ticked state is kept by the main window's placement store.
    ui::CheckBox chkAutoStartMonitor;
    ui::Timer MonitorTimer;

private:
    void showState(bool on);

    bool monitorPresent_ = false;    // "RealTimeMonitor.exe" lies in the program folder
    bool MonitorLaunched = false;    // from launching the monitor until its window is seen
    bool MonitorDisplayOnly = false; // while the timer only brings the display up to date
};
