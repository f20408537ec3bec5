#pragma once
// Privileges of the current process token.
#include <windows.h>

#include <string>

// Sets the attributes of one privilege (SE_PRIVILEGE_ENABLED or 0) and returns the
// attributes it had before; 0 on any failure.
DWORD SetPrivilegeState(const std::string& name, DWORD attributes);

// Enables or disables one privilege on the NT family (elsewhere: true at once). Throws
// std::runtime_error with the system's text when the token, the name or the change
// fails, including a privilege the token does not hold.
bool EnablePrivilegeStrict(const std::string& name, bool enable);

// Enables the privileges the program needs, once at start: on Windows 2000 and XP the
// security, quota, trusted-computing-base and debug privileges where the token holds
// them, then everywhere the security, take-ownership, backup, restore and
// change-notify privileges through EnablePrivilegeStrict (its first error is thrown).
void EnableStartupPrivileges();
