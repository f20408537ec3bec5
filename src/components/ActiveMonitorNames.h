#pragma once
// The names by which the active monitor program and the main program find each other.

// The program's file, beside the main program's "Varnholt.exe".
inline constexpr const char* activeMonitorFileName = "Varnholt Active Monitor.exe";
// One copy per logged-on user: a second copy ends when it finds a window of this class.
inline constexpr const char* activeMonitorWindowClass = "TVarnholtActiveMonitorForm";
inline constexpr const char* activeMonitorCaption = "VarnholtActiveMonitorForm";
inline constexpr const char* activeMonitorTitle = "Varnholt Active Monitor";

// The user's Run entry that brings the program back at every logon.
inline constexpr const char* userRunKeyPath = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* activeMonitorRunValue = "Varnholt Active Monitor";

// The main program: its window class, its file and the full-scan request.
inline constexpr const char* mainWindowClass = "TKestrumMainForm";
inline constexpr const char* mainProgramFileName = "Varnholt.exe";
inline constexpr const char* fullScanSwitch = "/full";
inline constexpr unsigned fullScanRequestMessage = 0x0400 + 1; // WM_USER + 1
// A second start of the main program asks the running window to come back (from the
// tray too) with the window message registered under this name.
inline constexpr const char* restoreWindowMessageName = "Varnholt.RestoreMainWindow";
