#pragma once
// The state the main window keeps for the scan it runs.
#include <windows.h>

#include <deque>
#include <string>

struct ScanState {
    std::string CustomScanFolder;     // chosen with "Browse"; empty: none chosen
    DWORD ScanStartTicks = 0;         // tick count at the start of the scan
    bool StopRequested = false;       // set by Stop; read by the registry search
    bool DeepSearchRunning = false;   // the registry search runs
    bool FullScanRunning = false;     // a full scan still has drives to walk
    std::deque<std::string> DriveQueue;  // roots ("C:\") of fixed drives not yet walked
};
