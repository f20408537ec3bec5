#pragma once
// The real-time activity monitor, an outside program in the program folder, as the
// main program finds, starts and signals it.

inline constexpr const char* realTimeMonitorFileName = "RealTimeMonitor.exe";
inline constexpr const char* realTimeMonitorParameters = "/start /minimize";
// Its top-level window: class and caption must both match.
inline constexpr const char* realTimeMonitorWindowClass = "TKestrumRealTimeMonitorForm";
inline constexpr const char* realTimeMonitorCaption = "Varnholt - Activity Monitor";
// Posted with both parameters 0.
inline constexpr unsigned startMonitoringMessage = 0x0400 + 1; // WM_USER + 1
inline constexpr unsigned stopMonitoringMessage = 0x0400 + 2;  // WM_USER + 2
