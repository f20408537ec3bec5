#pragma once
// The registry key HKEY_CURRENT_USER\Software\Varnholt\Monitor that the main program
// shares with the real-time monitor. Registry failures are not reported: a flag that
// cannot be written is simply not there, one that cannot be read has its default.

inline constexpr const char* monitorKeyPath = "Software\\Varnholt\\Monitor";
inline constexpr const char* startedValue = "Started";
inline constexpr const char* blockAllProcessesValue = "BlockAllProcesses";

// Both open the key, creating it when missing.
void writeMonitorFlag(const char* valueName, bool value);
bool readMonitorFlag(const char* valueName, bool defaultValue);

// "BlockAllProcesses": "1" from the start of a scan until its end, however it ends.
void SetBlockAllProcesses(bool flag);
