#pragma once
// The message of an error that no operation handled: the application-wide handler of the
// main window shows it, and so does the program's entry when the window could not even be
// made.
#include <string>

void ShowFatalError(const std::string& errorMessage);
