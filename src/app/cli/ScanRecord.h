#pragma once
// What an administrators' run found and did, gathered for its JSON report, its console
// line and its exit code.
#include "app/cli/ScanCommand.h"
#include "components/RegistryView.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What became of one finding.
enum class FindingStatus {
    Ignored,        // on the ignore list: not in the results, not repaired
    Found,          // no repair was asked for
    Quarantined,    // gone from its place, kept in the run's quarantine set
    Removed,        // gone with no backup to keep (a running process, ended)
    RestartPending, // kept in the set, removed when Windows next starts
    Failed,         // still in its place; `reason` says why
};

struct FindingRecord {
    std::string kind;      // "process", "cookie", "folder", "file", "infected-file", "registry-key", "registry-value"
    std::string threat;    // the threat name, without the trace count
    std::string category;  // the database's category of the threat; empty when it has no description
    std::string level;     // the database's level text ("1" to "5"); empty likewise
    std::string object;    // the path, key or value the finding names (a value: key, "\", marked name)
    std::string registryKey, valueName;  // a registry value's key and its name as it is
    std::string text;      // the finding as the results list shows it
    std::optional<RegistryView> registryView; // registry findings: the half they were read in
    FindingStatus status = FindingStatus::Found;
    std::string set;       // the quarantine set, for Quarantined and RestartPending
    std::string reason;    // the repair log's lines about the object, for Failed
};

// A moment in UTC.
struct UtcTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

struct AnsweredQuestion {
    std::string caption;
    std::string text;
    std::string answer;  // "OK", "Cancel", "Yes", "No"
};

struct ScanRecord {
    ScanCommand command;
    std::string programVersion;    // the version resource's ProductVersion
    std::string machine;           // the computer's name
    UtcTime started, ended;
    int databaseSerial = 0;        // the serial "Version.dat" records for it; 0 when none is recorded
    std::string databaseChecksum;  // the MD5 digest of "Varnholt.db", which tells any two databases apart
    std::optional<UtcTime> databaseDate;  // the last write of "Varnholt.db"
    std::size_t signatureCount = 0;
    std::int32_t objectsScanned = 0;
    std::string liveUpdate;        // what the Live Update said, when one was asked for
    std::vector<FindingRecord> findings;
    std::vector<AnsweredQuestion> questions;
    std::vector<std::string> repairLog;
};

// The documented exit codes.
enum class ExitCode : int {
    NothingFound = 0,
    FoundNotRepaired = 1,
    Error = 2,
    AllRepaired = 3,
    SomeNotRepaired = 4,
    RestartNeeded = 5,
    AlreadyRunning = 6,
};

// Ignored findings do not count as found; a failed repair outweighs a pending restart.
ExitCode exitCodeOf(const ScanRecord& record);
// "all-repaired" and so on, as the JSON report and the console line name it.
const char* exitCodeName(ExitCode code);

// The JSON report in UTF-8: every text of the record goes through toUtf8 (the program's
// texts are in the system's ANSI code page); a byte that is still no UTF-8 becomes U+FFFD.
std::string scanRecordJson(const ScanRecord& record, ExitCode code,
                           const std::function<std::string(const std::string&)>& toUtf8);

// The one line a console gets: counts, outcome and the exit code.
std::string summaryLine(const ScanRecord& record, ExitCode code);

// "2027-01-03T00:12:45Z"
std::string isoTime(const UtcTime& time);
