#pragma once
// The name of a backup set: the moment of its repair as a day number (whole days since
// 30 December 1899, the fraction is the time of day), written as decimal text with up
// to 15 significant digits and the system's decimal separator.
#include <optional>
#include <string>
#include <string_view>

struct CivilDateTime {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

double dayNumberFromCivil(const CivilDateTime& moment);
// The calendar moment of a day number, rounded to the millisecond.
CivilDateTime civilFromDayNumber(double dayNumber);

std::string formatSetStamp(double dayNumber, char decimalSeparator);
// The day number a stamp stands for; nothing when the text is not a number written
// with this decimal separator.
std::optional<double> parseSetStamp(std::string_view text, char decimalSeparator);
