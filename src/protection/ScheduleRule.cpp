#include "protection/ScheduleRule.h"

// The combo lists the week from Monday, the clock counts it from Sunday. A combo with
// nothing chosen (-1) would otherwise stand for Sunday through "weekday = position + 2".
bool scheduledDayMatches(int weekday, int dayPosition) {
    if (dayPosition < 0)
        return false;
    return (weekday == 1 && dayPosition == 6) || weekday == dayPosition + 2;
}

bool scheduleMatches(const ScheduleChoice& choice, const ClockReading& now) {
    return scheduledDayMatches(now.weekday, choice.dayPosition) && now.hour == choice.hourPosition &&
           now.minute == choice.minutePosition;
}
