#include "workshop/ScanChecks.h"
#include "workshop/checks/LaterRows.h"

std::vector<ScanCheck> laterRowChecks() {
    return {checkAutostartKeys,         checkStartupFolders,       checkControlPanelApplet,
            checkInternetOptionsPolicy, checkRegistryToolsPolicy,  checkContextMenuItems,
            checkBrowserExtensions,     checkAdvancedOptionGroups, checkBrowserPlugins,
            checkDefaultPrefix,         checkBrowserResetFile,     checkSecurityZones,
            checkDownloadedPrograms,    checkNameResolution,       checkProtocolHandlers,
            checkProtocolFilters,       checkUserStylesheet,       checkAppInitDlls,
            checkWinlogonNotify,        checkShellServiceObjects,  checkSharedTaskScheduler,
            checkRunningServices};
}
