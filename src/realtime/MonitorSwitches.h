#pragma once
// The command line of "RealTimeMonitor.exe": "/start" starts monitoring at once and
// "/minimize" starts in the tray, without the window; case is ignored, the program's
// own path (first, quoted or not) is skipped.
#include <string_view>

struct MonitorSwitches {
    bool start = false;
    bool minimize = false;
};

MonitorSwitches monitorSwitches(std::string_view commandLine);
