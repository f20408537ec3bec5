#pragma once
// The tray icon of the activity monitor, drawn at run time: a green shield while it
// monitors, a grey one while it does not.
#include <windows.h>

// Made once per state and kept for the run.
HICON monitoringIcon(bool on);
