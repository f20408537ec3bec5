#pragma once
// The administrators' command line of Varnholt.exe: a scan run from a script or a
// scheduled task, with its reports and exit code. A command line is such a run when one
// of its arguments is one of these switches; every other command line starts the window
// as before (" /s", "/full", "/scanboot").
#include "components/CommandLine.h"

#include <optional>
#include <string>
#include <variant>

enum class ScanKind { Quick, Full, Folder };

struct ScanCommand {
    bool usage = false;                 // "/?": the usage text and nothing else
    ScanKind kind = ScanKind::Quick;
    std::string folder;                 // ScanKind::Folder
    bool repair = false;                // always into the quarantine
    bool liveUpdate = false;            // a Live Update before the scan
    bool quiet = false;                 // no window, no message box
    std::optional<std::string> textReport;
    std::optional<std::string> jsonReport;
    std::optional<std::string> workshopLog;
};

// Why a command line is refused, said so that the person who wrote it can mend it.
struct ScanCommandError {
    std::string message;
};

// True when the command line asks for an administrators' run.
bool isScanCommandLine(const CommandLine& commandLine);

// The run a command line asks for, or why it is refused.
std::variant<ScanCommand, ScanCommandError> parseScanCommand(const CommandLine& commandLine);

// The switches and exit codes, as "/?" and a refused command line show them.
const char* scanCommandUsage();
