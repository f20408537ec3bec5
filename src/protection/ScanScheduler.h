#pragma once
// The weekly scheduled scan of the Settings page: while "Activate scheduler" is ticked,
// ScheduleTimer polls once a second until the chosen weekday, hour and minute come, then
// starts a quick or full scan. The scan pauses the timer (it disables it together with
// the navigation buttons) and resumes it when its results are done with.
#include "protection/ScheduleRule.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/Timer.h"

#include <functional>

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
    // chkQuick, and start the scan as btnNext does.
    ScanScheduler(ui::Timer& scheduleTimer, SchedulerControls controls,
                  std::function<void(bool fullScan)> startScheduledScan,
                  std::function<ClockReading()> clock = localClockReading);

    // Runs on clicks of chkScheduledScans and from ShowSettings: the timer follows the box.
    void chkScheduledScansClick();
    void ScheduleTimerTimer();

private:
    ui::Timer& ScheduleTimer;
    SchedulerControls controls_;
    std::function<void(bool fullScan)> startScheduledScan_;
    std::function<ClockReading()> clock_;
};
