#pragma once
// Where the settings live and the user's number and date formats they are written in.
#include <string>

// ProgramFolder() + "Varnholt.ini".
std::string SettingsFileName();

std::string userDecimalSeparator();
std::string userThousandsSeparator();

// The local time now as a day count (see DayCount.h).
double currentDayCount();
// A day count in the user's short date format, a space and the long time format.
std::string formatUserDateTime(double dayCount);
