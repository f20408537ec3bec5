#include "workshop/ScanChecks.h"
#include "workshop/checks/SystemSettingChecks.h"

std::vector<ScanCheck> systemSettingChecks() {
    return {checkAutostartKeys,         checkStartupFolders,       checkControlPanelApplet,
            checkInternetOptionsPolicy, checkRegistryToolsPolicy,  checkContextMenuItems,
            checkBrowserExtensions,     checkAdvancedOptionGroups, checkBrowserPlugins,
            checkDefaultPrefix,         checkBrowserResetFile,     checkSecurityZones,
            checkDownloadedPrograms,    checkNameResolution,       checkProtocolHandlers,
            checkProtocolFilters,       checkUserStylesheet,       checkAppInitDlls,
            checkWinlogonNotify,        checkShellServiceObjects,  checkSharedTaskScheduler,
            checkRunningServices};
}
