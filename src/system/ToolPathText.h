#pragma once
// Where the system keeps the tools this program starts. Started by a bare name, a tool
// is looked for in the program's folder and in the current folder before the system's
// folders, so that a "regedit.exe" put beside the program would run with its rights;
// every tool is therefore started by its full path.
#include <string>
#include <string_view>

enum class ToolFolder { System, Windows };

// The registry editor, Notepad and Explorer lie in the Windows folder (on the NT
// family in the system folder as well); ipconfig lies in the Windows folder on the 95
// family and in the system folder on the NT family; every other tool (sc, netsh,
// taskmgr, cacls, chacl, ...) in the system folder. Names compare without regard to
// a..z case, with or without ".exe".
ToolFolder toolFolderOf(std::string_view tool, bool ntFamily);

// The folder (trailing backslash or not) that toolFolderOf chooses, "\" and the tool.
std::string toolPathIn(std::string_view tool, bool ntFamily, std::string_view systemFolder,
                       std::string_view windowsFolder);

// A command line that starts with a bare tool name ("cacls ..."), with that name
// replaced by the tool's full path in double quotes.
std::string withToolPath(std::string_view commandLine, std::string_view toolPath);
// The bare tool name a command line starts with: its first word.
std::string_view toolNameOf(std::string_view commandLine);
