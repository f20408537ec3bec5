#pragma once
// A program's command line split as the system splits it, the switches the main window
// honours, and the reading of "/name" and "/name:value" switches both programs use.
#include <optional>
#include <string>
#include <vector>

// One argument read as a switch: "/Report:C:\x.txt" is name "REPORT" (upper-cased a..z)
// and value "C:\x.txt"; "/quiet" has no value; "/x:" an empty one.
struct CommandSwitch {
    std::string name;
    std::optional<std::string> value;
};

struct CommandLine {
    std::string whole;                   // as the system gives it, program name included
    std::vector<std::string> arguments;  // without the program name

    static CommandLine parse(const std::string& whole);

    // An argument that is the switch "/name" exactly, any case.
    bool hasSwitch(const std::string& name) const;
    // The argument read as a switch; none when it does not begin with "/".
    static std::optional<CommandSwitch> switchOf(const std::string& argument);

    // "/full" anywhere, any case: a full scan once start-up is over.
    bool requestsFullScan() const;
    // "/scanboot" anywhere, any case: the boot-time scan's start.
    bool completesBootScan() const;
    // Exactly one argument and it is not "/full" (the Run entry's " /s").
    bool minimisesApplication() const;
    // More than one argument, the first holding "/S" in any case.
    bool minimisesTaskbarWindow() const;
};
