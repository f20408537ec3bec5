// Process entry of "RealTimeMonitor.exe".
#include "components/WindowsFamily.h"
#include "components/Wow64.h"
#include "protection/RealTimeMonitorNames.h"
#include "realtime/MessageLoopWithEvents.h"
#include "realtime/MonitorSwitches.h"
#include "realtime/RealTimeMonitorForm.h"
#include "system/FileSystemState.h"
#include "workshop/HostsLines.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const MonitorSwitches switches = monitorSwitches(GetCommandLineA());
    // One copy per logged-on user; a second start with "/start" switches the first one on.
    if (const HWND running = FindWindowA(realTimeMonitorWindowClass, realTimeMonitorCaption)) {
        if (switches.start)
            PostMessageA(running, startMonitoringMessage, 0, 0);
        return 0;
    }
    const std::string hostsPath =
        hostsFilePath(IsNtFamily(), sysops::systemFolder() + "\\", sysops::windowsFolder() + "\\");
    TKestrumRealTimeMonitorForm form(protectedSettings(hostsPath, runsUnderWow64()),
                                     std::make_unique<KnownBadProcesses>());
    if (switches.start)
        form.startMonitoring();
    if (!switches.minimize)
        form.showFromTray();
    return runMessageLoopWithEvents(form.notificationEvents(), [&] { form.look(false); }, form.question().hwnd());
}
