/*
 * Converts between calendar moments and day numbers, and between day numbers and the text that
 * names a backup set. Both calendar conversions go through a count of days from 1970, shifted by
 * unixEpochDay. A stamp can be read back only with the decimal separator it was written with.
 */
#include "remediation/SetStamp.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// Day 0 is 30 December 1899; 1 January 1970 is day 25569.
constexpr long long unixEpochDay = 25569;

// Days since 1 January 1970 of a proleptic Gregorian date (H. Hinnant's algorithm).
long long daysFromCivil(long long year, unsigned month, unsigned day) {
    // January and February count as the end of the previous year, which puts the leap day last.
    year -= month <= 2;
    // Division truncates toward zero, so negative years are shifted first: year -1 belongs to era
    // -1, not 0.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1 January 1970 the counted year is 1969: era 4, year 369 and day 306 give 584388 +
    // 135080 - 719468 = 0.
    return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

// The inverse of daysFromCivil: -25569 gives era 4, year 299, day 304 of a year starting in March,
// hence 30 December 1899.
void civilFromDays(long long days, int& year, int& month, int& day) {
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(static_cast<long long>(yearOfEra) + era * 400 + (month <= 2));
}

constexpr double millisecondsPerDay = 86400000.0;

} // namespace

double dayNumberFromCivil(const CivilDateTime& moment) {
    const long long days = daysFromCivil(moment.year, static_cast<unsigned>(moment.month),
                                         static_cast<unsigned>(moment.day)) + unixEpochDay;
    const long long milliseconds =
        ((moment.hour * 60LL + moment.minute) * 60LL + moment.second) * 1000LL + moment.millisecond;
    // 1 January 1900, 18:00 becomes 2 + 64800000 / 86400000 = 2.75.
    return static_cast<double>(days) + static_cast<double>(milliseconds) / millisecondsPerDay;
}

CivilDateTime civilFromDayNumber(double dayNumber) {
    // Before day zero the fraction still counts forward from midnight, so -1.25 is
    // 29 December 1899, 6:00.
    long long totalMs = std::llround(std::abs(dayNumber) * millisecondsPerDay);
    // The split follows the rounding, so 1.9999999999 becomes day 2 at 0:00 and never hour 24.
    long long days = totalMs / static_cast<long long>(millisecondsPerDay);
    long long msOfDay = totalMs % static_cast<long long>(millisecondsPerDay);
    if (dayNumber < 0)
        days = -days;
    CivilDateTime moment;
    civilFromDays(days - unixEpochDay, moment.year, moment.month, moment.day);
    moment.millisecond = static_cast<int>(msOfDay % 1000);
    msOfDay /= 1000;
    moment.second = static_cast<int>(msOfDay % 60);
    msOfDay /= 60;
    moment.minute = static_cast<int>(msOfDay % 60);
    moment.hour = static_cast<int>(msOfDay / 60);
    return moment;
}

std::string formatSetStamp(double dayNumber, char decimalSeparator) {
    char text[64];
    // The G format drops trailing zeros: noon of day 45292 is "45292.5", its midnight just
    // "45292".
    std::snprintf(text, sizeof text, "%.15G", dayNumber);
    std::string stamp = text;
    for (char& c : stamp)
        if (c == '.')
            c = decimalSeparator;
    return stamp;
}

std::optional<double> parseSetStamp(std::string_view text, char decimalSeparator) {
    std::string plain(text);
    for (char& c : plain) {
        // With a comma as separator "45292,5" is read as 45292.5, while "45292.5" is refused.
        if (c == decimalSeparator)
            c = '.';
        else if (c == '.')
            return std::nullopt;
    }
    double value = 0;
    const char* end = plain.data() + plain.size();
    const auto [stop, error] = std::from_chars(plain.data(), end, value);
    // Text after the number, as in "45292x", is refused, and so are "inf" and "nan", which
    // from_chars accepts.
    if (plain.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}
