#include "protection/ActiveMonitorProgram.h"

#include "components/ProgramFolder.h"
#include "monitor/ActiveMonitorNames.h"
#include "system/ProcessOperations.h"

#include <windows.h>
#include <shellapi.h>

#include <string>

void StartActiveMonitorProgram() {
    const std::string program = ProgramFolder() + activeMonitorFileName;
    ShellExecuteA(nullptr, "open", program.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void StopActiveMonitorProgram() {
    TerminateProcessByPath(ProgramFolder() + activeMonitorFileName);
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, userRunKeyPath, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    RegDeleteValueA(key, activeMonitorRunValue);
    RegCloseKey(key);
}

void followActiveMonitorSetting(bool enableActiveMonitor) {
    if (enableActiveMonitor)
        StartActiveMonitorProgram();
    else
        StopActiveMonitorProgram();
}
