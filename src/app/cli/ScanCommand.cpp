#include "app/cli/ScanCommand.h"

#include "components/AsciiCase.h"

#include <algorithm>
#include <array>

namespace {

// The names the run knows, upper-cased as CommandLine::switchOf gives them.
constexpr std::array<const char*, 8> switchNames = {"SCAN", "REPAIR", "REPORT", "JSON", "WORKSHOPLOG",
                                                    "UPDATE", "QUIET", "?"};

bool isKnownName(const std::string& name) {
    return std::any_of(switchNames.begin(), switchNames.end(), [&name](const char* known) { return name == known; });
}

ScanCommandError refused(const std::string& message) { return {message}; }

// A switch's name as the usage text writes it.
std::string shown(const std::string& upperName) {
    std::string name = upperName;
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return "/" + name;
}

std::optional<ScanCommandError> takePath(const CommandSwitch& given, std::optional<std::string>& into) {
    if (!given.value || given.value->empty())
        return refused("The switch " + shown(given.name) + " needs a file name, as in " + shown(given.name) +
                       ":\"C:\\Reports\\scan.txt\".");
    if (into)
        return refused("The switch " + shown(given.name) + " is given twice.");
    into = *given.value;
    return std::nullopt;
}

std::optional<ScanCommandError> takeScan(const CommandSwitch& given, ScanCommand& command, bool& scanGiven) {
    if (scanGiven)
        return refused("Only one /scan switch may be given.");
    scanGiven = true;
    const std::string value = given.value ? *given.value : std::string();
    const std::string upper = upperAscii(value);
    if (upper == "QUICK") {
        command.kind = ScanKind::Quick;
    } else if (upper == "FULL") {
        command.kind = ScanKind::Full;
    } else if (upper.rfind("FOLDER=", 0) == 0 && value.size() > 7) {
        command.kind = ScanKind::Folder;
        command.folder = value.substr(7);
    } else {
        return refused("The switch /scan needs quick, full or folder=PATH: \"/scan:" + value + "\" is none of them.");
    }
    return std::nullopt;
}

// A flag switch takes no value.
std::optional<ScanCommandError> takeFlag(const CommandSwitch& given, bool& into) {
    if (given.value)
        return refused("The switch " + shown(given.name) + " takes no value.");
    into = true;
    return std::nullopt;
}

} // namespace

bool isScanCommandLine(const CommandLine& commandLine) {
    return std::any_of(commandLine.arguments.begin(), commandLine.arguments.end(), [](const std::string& argument) {
        const auto given = CommandLine::switchOf(argument);
        return given && isKnownName(given->name);
    });
}

std::variant<ScanCommand, ScanCommandError> parseScanCommand(const CommandLine& commandLine) {
    ScanCommand command;
    bool scanGiven = false;
    for (const std::string& argument : commandLine.arguments) {
        const auto given = CommandLine::switchOf(argument);
        if (!given || !isKnownName(given->name))
            return refused("Unknown argument \"" + argument + "\".");
        std::optional<ScanCommandError> error;
        if (given->name == "SCAN")
            error = takeScan(*given, command, scanGiven);
        else if (given->name == "REPAIR")
            error = takeFlag(*given, command.repair);
        else if (given->name == "UPDATE")
            error = takeFlag(*given, command.liveUpdate);
        else if (given->name == "QUIET")
            error = takeFlag(*given, command.quiet);
        else if (given->name == "?")
            error = takeFlag(*given, command.usage);
        else if (given->name == "REPORT")
            error = takePath(*given, command.textReport);
        else if (given->name == "JSON")
            error = takePath(*given, command.jsonReport);
        else
            error = takePath(*given, command.workshopLog);
        if (error)
            return *error;
    }
    if (command.usage)
        return command;
    if (!scanGiven)
        return refused("No scan was asked for: give /scan:quick, /scan:full or /scan:folder=PATH.");
    return command;
}

const char* scanCommandUsage() {
    return "Usage: Varnholt.exe /scan:quick|full|folder=PATH [/repair] [/update] [/quiet]\r\n"
           "                    [/report:FILE] [/json:FILE] [/workshoplog:FILE]\r\n"
           "  /scan:quick          the quick scan (processes, known places, registry)\r\n"
           "  /scan:full           the full scan: every fixed drive and the registry\r\n"
           "  /scan:folder=PATH    every file of one folder and its subfolders\r\n"
           "  /repair              repairs what was found, always into the quarantine\r\n"
           "  /update              a Live Update of the spyware database before the scan\r\n"
           "  /quiet               no window and no message box; questions are answered\r\n"
           "                       the safe way (no restart, no deletion without a backup)\r\n"
           "  /report:FILE         the full scanning report as text\r\n"
           "  /json:FILE           the results for programs, in JSON\r\n"
           "  /workshoplog:FILE    the Advanced Workshop's scan log (as its \"Save report\")\r\n"
           "Exit codes: 0 nothing found, 1 found and not repaired, 2 error (bad switch,\r\n"
           "database not loaded, report not writable), 3 found and all repaired,\r\n"
           "4 found and some not repaired, 5 repaired and a restart is needed,\r\n"
           "6 another Varnholt is already running.\r\n";
}
