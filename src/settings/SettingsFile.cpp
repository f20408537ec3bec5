#include "settings/SettingsFile.h"

#include "components/ProgramFolder.h"
#include "settings/DayCount.h"

#include <windows.h>

namespace {

std::string localeText(LCTYPE item, const char* fallback) {
    char buffer[16] = {};
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, item, buffer, sizeof buffer) <= 1)
        return fallback;
    return buffer;
}

std::string formatted(int (WINAPI* format)(LCID, DWORD, const SYSTEMTIME*, LPCSTR, LPSTR, int), DWORD flags,
                      const SYSTEMTIME& time) {
    char buffer[128] = {};
    if (format(LOCALE_USER_DEFAULT, flags, &time, nullptr, buffer, sizeof buffer) == 0)
        return {};
    return buffer;
}

} // namespace

std::string SettingsFileName() { return ProgramFolder() + "Varnholt.ini"; }

std::string userDecimalSeparator() { return localeText(LOCALE_SDECIMAL, "."); }

std::string userThousandsSeparator() { return localeText(LOCALE_STHOUSAND, ","); }

double currentDayCount() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return dayCountOf(CivilTime{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond,
                                now.wMilliseconds});
}

std::string formatUserDateTime(double dayCount) {
    const CivilTime civil = civilTimeOf(dayCount);
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(civil.year);
    time.wMonth = static_cast<WORD>(civil.month);
    time.wDay = static_cast<WORD>(civil.day);
    time.wHour = static_cast<WORD>(civil.hour);
    time.wMinute = static_cast<WORD>(civil.minute);
    time.wSecond = static_cast<WORD>(civil.second);
    time.wMilliseconds = static_cast<WORD>(civil.millisecond);
    return formatted(GetDateFormatA, DATE_SHORTDATE, time) + " " + formatted(GetTimeFormatA, 0, time);
}
