#pragma once
#include <string>

// Starts the command line exactly as given (no command interpreter in front of it) as
// a hidden child process and waits for it without a time limit. Returns its exit code,
// or -1 when it cannot be started or its end cannot be read.
int RunHidden(const std::string& commandLine);
