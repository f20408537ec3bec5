#pragma once
// When the weekly scheduled scan is due: the day, hour and minute chosen in the
// scheduler's combo boxes (by position) against the current local time.

struct ClockReading {
    int weekday = 1; // Sunday = 1, Monday = 2, ..., Saturday = 7
    int hour = 0;
    int minute = 0;
};

struct ScheduleChoice {
    int dayPosition = -1;    // "Monday" = 0 .. "Sunday" = 6; -1 when nothing is chosen
    int hourPosition = -1;   // the hour
    int minutePosition = -1; // the minute
};

bool scheduledDayMatches(int weekday, int dayPosition);
bool scheduleMatches(const ScheduleChoice& choice, const ClockReading& now);
