/*
 * Restarts the machine through ExitWindowsEx, which on NT needs the shutdown privilege enabled
 * beforehand.
 */
#include "winsock/WindowsRestart.h"

#include "components/Privilege.h"
#include "components/WindowsFamily.h"

#include <windows.h>

bool restartWindows() {
    if (IsNtFamily())
        SwitchPrivilege("SeShutdownPrivilege", SE_PRIVILEGE_ENABLED);
    return ExitWindowsEx(EWX_REBOOT | EWX_FORCE, 0) != FALSE;
}
