#include "protection/ActiveMonitorProgram.h"

#include "components/ActiveMonitorNames.h"
#include "components/ProgramFolder.h"
#include "components/RegistryKey.h"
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
    RegistryKey::open(HKEY_CURRENT_USER, userRunKeyPath, KEY_SET_VALUE).deleteValue(activeMonitorRunValue);
}

void followActiveMonitorSetting(bool enableActiveMonitor) {
    if (enableActiveMonitor)
        StartActiveMonitorProgram();
    else
        StopActiveMonitorProgram();
}
