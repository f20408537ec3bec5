#pragma once
#include <windows.h>

#include <string>

// Shows the shell's standard "Run" dialog with this title and description.
void showRunDialog(HWND owner, const std::string& title, const std::string& description);
