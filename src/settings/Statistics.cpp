#include "settings/Statistics.h"

#include "settings/DayCount.h"
#include "settings/IniFile.h"

namespace {

constexpr const char* lastScanKey = "LastScanPerformed";

} // namespace

Statistics readStatistics(const IniFile& file, std::string_view decimalSeparator) {
    Statistics statistics;
    statistics.TotalScans = file.readInteger(generalSection, "TotalScans", 0);
    statistics.ObjectsRemoved = file.readInteger(generalSection, "ObjectsRemoved", 0);
    statistics.ObjectsQuarantined = file.readInteger(generalSection, "ObjectsQuarantined", 0);
    statistics.ObjectsIgnored = file.readInteger(generalSection, "ObjectsIgnored", 0);
    const std::string lastScan = file.readString(generalSection, lastScanKey, "-1");
    statistics.LastScanPerformed = parseDayCount(lastScan, decimalSeparator).value_or(Statistics::never);
    return statistics;
}

void writeStatistics(IniFile& file, const Statistics& statistics, std::string_view decimalSeparator) {
    file.writeInteger(generalSection, "TotalScans", statistics.TotalScans);
    file.writeInteger(generalSection, "ObjectsRemoved", statistics.ObjectsRemoved);
    file.writeInteger(generalSection, "ObjectsIgnored", statistics.ObjectsIgnored);
    file.writeInteger(generalSection, "ObjectsQuarantined", statistics.ObjectsQuarantined);
    if (statistics.scannedBefore())
        file.writeString(generalSection, lastScanKey, formatDayCount(statistics.LastScanPerformed, decimalSeparator));
    else
        file.writeInteger(generalSection, lastScanKey, -1);
}

std::string formatCount(long long value, std::string_view thousandsSeparator) {
    const bool negative = value < 0;
    // Digits of the magnitude, done in unsigned arithmetic so the lowest value works too.
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
    const std::string digits = std::to_string(magnitude);
    std::string text = negative ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += thousandsSeparator;
        text += digits[i];
    }
    return text;
}
