#pragma once
// Starting and stopping "Varnholt Active Monitor.exe" in the program folder, as the
// setting "Enable active monitor" asks.

// Opens the program through the shell. A copy that runs already makes the new one end
// at once, so calling this on every page change is harmless; a missing program fails
// without a message.
void StartActiveMonitorProgram();

// Terminates the running program and deletes its Run value, so it stays off at logon.
void StopActiveMonitorProgram();

// StartActiveMonitorProgram when the setting is on, StopActiveMonitorProgram otherwise.
void followActiveMonitorSetting(bool enableActiveMonitor);
