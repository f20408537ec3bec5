#pragma once
// The weekly scheduled scan of the Settings page: while "Activate scheduler" is ticked,
// ScheduleTimer polls once a second until the chosen weekday, hour and minute come, then
// starts a quick or full scan. While the main window is busy (a scan and its results, a
// repair) the timer stays off, whatever the box says; it follows the box again once the
// window is idle.
#include "protection/ScheduleRule.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/Timer.h"

#include <functional>
#include <utility>

struct SchedulerControls {
    ui::CheckBox& chkScheduledScans; // "Activate scheduler"
    ui::ComboBox& comboDay;          // "Monday" .. "Sunday"
    ui::ComboBox& comboHour;         // "00" .. "23"
    ui::ComboBox& comboMin;          // "00" .. "59"
    ui::ComboBox& comboPerform;      // "Quick scan", "Full scan"
};

// The current local time; tests give one of their own.
ClockReading localClockReading();

class ScanScheduler {
public:
    static constexpr UINT pollInterval = 1000;
    // After a match the next tick comes a minute later, so one minute never fires twice.
    static constexpr UINT intervalAfterScan = 60000;

    // scheduleTimer: the main window's ScheduleTimer, which the scan disables and enables
    // with the navigation; the scheduler takes over its tick and sets its interval.
    // startScheduledScan(fullScan): show the start page, tick chkComplete (full) or
    // chkQuick, and start the scan as btnNext does. windowIdle: no scan or repair runs and
    // no scan's results wait to be left.
    ScanScheduler(ui::Timer& scheduleTimer, SchedulerControls controls,
                  std::function<void(bool fullScan)> startScheduledScan, std::function<bool()> windowIdle,
                  std::function<ClockReading()> clock = localClockReading);

    // Runs on clicks of chkScheduledScans, from ShowSettings and when the window becomes
    // idle: the timer follows the box while the window is idle and is off otherwise.
    void chkScheduledScansClick();
    void ScheduleTimerTimer();
    // Tests set the weekday and time the scheduler sees.
    void setClock(std::function<ClockReading()> clock) { clock_ = std::move(clock); }

private:
    ui::Timer& ScheduleTimer;
    SchedulerControls controls_;
    std::function<void(bool fullScan)> startScheduledScan_;
    std::function<bool()> windowIdle_;
    std::function<ClockReading()> clock_;
};
