#pragma once
// The usage statistics of section [General] of "Varnholt.ini". The main window reads
// them at creation and writes them at destruction; the scan and repair add to them.
#include <string>
#include <string_view>

class IniFile;

inline constexpr const char* generalSection = "General";
inline constexpr const char* scanSection = "Scan";

struct Statistics {
    static constexpr double never = -1;

    int TotalScans = 0;
    int ObjectsRemoved = 0;
    int ObjectsQuarantined = 0;
    int ObjectsIgnored = 0;
    // Start of the last scan as a day count (see DayCount.h), or `never`.
    double LastScanPerformed = never;

    bool scannedBefore() const { return LastScanPerformed != never; }
    bool operator==(const Statistics&) const = default;
};

// A last-scan text that is no number reads as `never`, as do missing keys.
Statistics readStatistics(const IniFile& file, std::string_view decimalSeparator);
void writeStatistics(IniFile& file, const Statistics& statistics, std::string_view decimalSeparator);

// A count with the user's thousands separator between groups of three digits.
std::string formatCount(long long value, std::string_view thousandsSeparator);
