#pragma once
// The system's tools on this system, started by their full paths (ToolPathText.h
// tells why).
#include <string>
#include <string_view>

// The tool's full path in the system or the Windows folder.
std::string SystemToolPath(std::string_view tool);
// RunHidden of a command line that starts with the bare name of a system tool
// ("regedit.exe /s ..."), the tool started by its full path.
int RunSystemTool(const std::string& commandLine);
