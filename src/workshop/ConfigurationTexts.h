#pragma once
// The Configuration page's rules: the file named for removal at reboot, its messages,
// and the command line that deletes a service.
#include <string>

// The typed name; one beginning with a double quote loses its first and last characters.
std::string fileNameForReboot(const std::string& typed);
std::string rebootDeleteScheduledText(const std::string& path);
std::string rebootDeleteMissingText(const std::string& path);
// The deletion could not be scheduled (on the 95 family: a Wininit.ini that cannot be read).
std::string rebootDeleteFailedText(const std::string& path);

// One command-line argument that the system's argument rules read back as exactly the
// text: enclosed in double quotes, a double quote inside written as \", backslashes
// before a quote or the closing quote doubled.
std::string quotedArgument(const std::string& text);
// "sc delete " + the quoted service name.
std::string deleteServiceCommand(const std::string& serviceName);

// The warning of a tool that only the NT family has (sc.exe, taskmgr.exe), on the 95 family.
inline constexpr const char* NtOnlyFeatureText =
    "This feature is only available on NT-based systems, such as Windows 2000 and Windows XP.";
