#pragma once
// A scan from a script or a scheduled task (ScanCommand.h): the real main window made
// and driven as a user drives it, hidden when the run is quiet, then the reports and
// the exit code.
#include "components/CommandLine.h"

// The process's exit code (ExitCode).
int runFromCommandLine(const CommandLine& commandLine);
