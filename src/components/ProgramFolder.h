#pragma once
// The folder of the running main executable, with a trailing backslash. Every data
// file of the program lies directly in it. Tests point it at a folder of their own.
#include <string>

const std::string& ProgramFolder();
void SetProgramFolder(const std::string& folder);

// The full path of the running executable itself, whatever the tests set above.
std::string RunningExecutablePath();
