#pragma once
// Points in time as the settings file stores them: days since 30 December 1899,
// with the time of day as the fraction.
#include <optional>
#include <string>
#include <string_view>

struct CivilTime {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    bool operator==(const CivilTime&) const = default;
};

double dayCountOf(const CivilTime& time);
// For day counts of 0 and later (the time of day is the fraction).
CivilTime civilTimeOf(double dayCount);

// The number with up to 15 significant digits, the decimal point written as the given
// separator (the user's), no exponent for the values this program stores.
std::string formatDayCount(double dayCount, std::string_view decimalSeparator);
// Reads a number written by formatDayCount with this separator; a point is accepted as
// well, so a file written under another locale still reads. Nothing when it is no number.
std::optional<double> parseDayCount(std::string_view text, std::string_view decimalSeparator);
