/*
 * Polls the local clock against the day, hour and minute chosen in the combo boxes and starts the
 * scan on a match. Each tick first turns the timer off and turns it on again only when the window
 * is idle and nothing matched, so a started scan runs with polling stopped.
 */
#include "protection/ScanScheduler.h"

#include <windows.h>

ClockReading localClockReading() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // GetLocalTime counts Sunday as 0; adding 1 gives the 1 to 7 that ScheduleRule compares, so
    // Monday is 2.
    return {now.wDayOfWeek + 1, now.wHour, now.wMinute};
}

ScanScheduler::ScanScheduler(ui::Timer& scheduleTimer, SchedulerControls controls,
                             std::function<void(bool fullScan)> startScheduledScan,
                             std::function<bool()> windowIdle, std::function<ClockReading()> clock)
    : ScheduleTimer(scheduleTimer), controls_(controls), startScheduledScan_(std::move(startScheduledScan)),
      windowIdle_(std::move(windowIdle)), clock_(std::move(clock)) {
    ScheduleTimer.setInterval(pollInterval);
    ScheduleTimer.onTimer = [this] { ScheduleTimerTimer(); };
    controls_.chkScheduledScans.onClick = [this] { chkScheduledScansClick(); };
}

void ScanScheduler::chkScheduledScansClick() {
    ScheduleTimer.setEnabled(controls_.chkScheduledScans.checked() && windowIdle_());
}

void ScanScheduler::ScheduleTimerTimer() {
    ScheduleTimer.setEnabled(false);
    // A tick already queued when the window became busy; the window's return to idle
    // resumes the timer.
    if (!windowIdle_())
        return;
    const ScheduleChoice choice{controls_.comboDay.itemIndex(), controls_.comboHour.itemIndex(),
                                controls_.comboMin.itemIndex()};
    if (scheduleMatches(choice, clock_())) {
        // The timer stays off: the scan's end resumes it.
        ScheduleTimer.setInterval(intervalAfterScan);
        // Position 0 is the quick scan; any other position, -1 included, asks for a full one.
        startScheduledScan_(controls_.comboPerform.itemIndex() != 0);
        return;
    }
    ScheduleTimer.setInterval(pollInterval);
    ScheduleTimer.setEnabled(true);
}
