#include "settings/DayCount.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Days between 1 March of year 0 and the given date in the proleptic Gregorian calendar.
long long daysFromCivil(int year, int month, int day) {
    year -= month <= 2;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = static_cast<int>(year - era * 400);
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra;
}

void civilFromDays(long long days, int& year, int& month, int& day) {
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const int dayOfEra = static_cast<int>(days - era * 146097);
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int shiftedMonth = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    year = static_cast<int>(yearOfEra + era * 400) + (month <= 2);
}

const long long epochDays = daysFromCivil(1899, 12, 30);
constexpr double millisecondsPerDay = 86400000.0;

} // namespace

double dayCountOf(const CivilTime& time) {
    const long long days = daysFromCivil(time.year, time.month, time.day) - epochDays;
    const double milliseconds =
        ((time.hour * 60.0 + time.minute) * 60.0 + time.second) * 1000.0 + time.millisecond;
    return static_cast<double>(days) + milliseconds / millisecondsPerDay;
}

CivilTime civilTimeOf(double dayCount) {
    // Rounded to the millisecond first, so 0.9999999 of a day becomes the next midnight.
    const long long total = std::llround(dayCount * millisecondsPerDay);
    const long long perDay = static_cast<long long>(millisecondsPerDay);
    long long days = total / perDay;
    long long rest = total % perDay;
    if (rest < 0) {
        rest += perDay;
        --days;
    }
    CivilTime time;
    civilFromDays(days + epochDays, time.year, time.month, time.day);
    time.hour = static_cast<int>(rest / 3600000);
    time.minute = static_cast<int>(rest / 60000 % 60);
    time.second = static_cast<int>(rest / 1000 % 60);
    time.millisecond = static_cast<int>(rest % 1000);
    return time;
}

std::string formatDayCount(double dayCount, std::string_view decimalSeparator) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", dayCount);
    std::string text = buffer;
    const auto point = text.find('.');
    if (point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    return text;
}

std::optional<double> parseDayCount(std::string_view text, std::string_view decimalSeparator) {
    std::string plain(text);
    if (!decimalSeparator.empty() && decimalSeparator != ".") {
        const auto separator = plain.find(decimalSeparator);
        if (separator != std::string::npos)
            plain.replace(separator, decimalSeparator.size(), ".");
    }
    // Only a sign, digits and one point: strtod would also take exponents, "inf" and hex.
    bool digits = false;
    bool point = false;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const char c = plain[i];
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else if (!(i == 0 && (c == '-' || c == '+')))
            return std::nullopt;
    }
    if (!digits)
        return std::nullopt;
    return std::strtod(plain.c_str(), nullptr);
}
