#pragma once
// The lines of the process manager's lists and of its saved list.
#include <functional>
#include <optional>
#include <string>

using FolderExistsTest = std::function<bool(const std::string& folder)>;

// Folder + name + " [PID: " + id + "]"; a folder that does not exist is replaced by
// the system folder (given with its trailing backslash).
std::string processLine(const std::string& exeFolder, const std::string& exeName, unsigned long processId,
                        const std::string& systemFolder, const FolderExistsTest& folderExists);
// Folder + name, with the same replacement of a folder that does not exist.
std::string moduleLine(const std::string& moduleFolder, const std::string& moduleName,
                       const std::string& systemFolder, const FolderExistsTest& folderExists);

// The module list's one line for a 64-bit process, whose modules this 32-bit program
// cannot read under WOW64. It names no file.
inline constexpr const char* unreadableModulesLine = "Modules of a 64-bit process cannot be read by a 32-bit program";

// The identifier of a process line: the text after "[PID: " without the last character.
std::optional<unsigned long> processIdOfLine(const std::string& line);
// The file a process line names: the text before " [PID:".
std::string processFileOfLine(const std::string& line);

// A line of the saved list: the line, " [ Version: " + version (or "unavailable") +
// " ] [ Company: " + company (or "unavailable") + " ]".
std::string processVersionLine(const std::string& line, const std::string& fileVersion,
                               const std::string& companyName);
// The file whose version a saved line reads: the text before the "[" less the blank before it.
std::string processFileForVersion(const std::string& line);
