#pragma once
// Whether the user may run the program: on Windows 2000 and XP only members of the
// local Administrators group may; every other version lets everybody through.

// The release code of the running system (0 Windows 95 ... 6 Windows XP, -1 other).
int OsVersionCode();

// True when the access token of the thread (or, without one, of the process) lists
// the Administrators group; the group's attributes are not looked at.
bool TokenListsAdministrators();

// The whole test; `groupCheck` is TokenListsAdministrators unless a test replaces it.
bool IsAdministrator(bool (*groupCheck)() = TokenListsAdministrators);
