#pragma once
// The main program's command line and the switches the main window honours.
#include <string>
#include <vector>

struct CommandLine {
    std::string whole;                   // as the system gives it, program name included
    std::vector<std::string> arguments;  // without the program name

    static CommandLine parse(const std::string& whole);

    // "/full" anywhere, any case: a full scan once start-up is over.
    bool requestsFullScan() const;
    // "/scanboot" anywhere, any case: the boot-time scan's start.
    bool completesBootScan() const;
    // Exactly one argument and it is not "/full" (the Run entry's " /s").
    bool minimisesApplication() const;
    // More than one argument, the first holding "/S" in any case.
    bool minimisesTaskbarWindow() const;
};
