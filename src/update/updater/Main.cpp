// Process entry of "LiveUpdate.exe": "/autodownload" (the main program's start-up, after
// the user said yes) starts at once; without it the user is asked first.
#include "components/CommandLine.h"
#include "components/ProgramFolder.h"
#include "settings/SettingsFile.h"
#include "update/UpdateFolder.h"
#include "update/updater/LiveUpdateForm.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        const CommandLine commandLine = CommandLine::parse(GetCommandLineA());
        LiveUpdateForm form({.settingsFile = SettingsFileName(),
                              .temporaryFolder = TemporaryFolder(),
                              .versionFile = ProgramFolder() + "Version.dat",
                              .pauseForTesting = {}});
        return form.run(!commandLine.hasSwitch("/autodownload")) ? 0 : 1;
    } catch (...) {
        return 1;
    }
}
