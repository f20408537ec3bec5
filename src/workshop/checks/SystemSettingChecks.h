#pragma once
// The checks that follow the browser helper objects and toolbars, in scan order.
#include "workshop/ScanContext.h"

// Autostart: the Run keys of the machine and the user, and the two Startup folders.
void checkAutostartKeys(ScanContext& scan);
void checkStartupFolders(ScanContext& scan);

// Restrictions and policies.
void checkControlPanelApplet(ScanContext& scan);
void checkInternetOptionsPolicy(ScanContext& scan);
void checkRegistryToolsPolicy(ScanContext& scan);

// The browser's add-ons: context menu items, extensions (buttons and Tools menu items),
// advanced option groups, plug-ins and downloaded programs.
void checkContextMenuItems(ScanContext& scan);
void checkBrowserExtensions(ScanContext& scan);
void checkAdvancedOptionGroups(ScanContext& scan);
void checkBrowserPlugins(ScanContext& scan);
void checkDownloadedPrograms(ScanContext& scan);

// The browser's defaults: the address prefix, the browser reset file, the user stylesheet.
void checkDefaultPrefix(ScanContext& scan);
void checkBrowserResetFile(ScanContext& scan);
void checkUserStylesheet(ScanContext& scan);

// Security zones: trusted domains and address ranges, protocol zone defaults.
void checkSecurityZones(ScanContext& scan);

// Name resolution values of the network settings.
void checkNameResolution(ScanContext& scan);

// Protocol handlers and filters the stock installation does not have.
void checkProtocolHandlers(ScanContext& scan);
void checkProtocolFilters(ScanContext& scan);

// Early-loaded DLLs: AppInit_DLLs, Winlogon notify packages, shell service objects and
// the shared task scheduler.
void checkAppInitDlls(ScanContext& scan);
void checkWinlogonNotify(ScanContext& scan);
void checkShellServiceObjects(ScanContext& scan);
void checkSharedTaskScheduler(ScanContext& scan);

// The running services whose files do not come from the operating system's vendor.
void checkRunningServices(ScanContext& scan);
