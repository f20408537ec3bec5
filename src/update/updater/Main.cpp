// Process entry of "LiveUpdate.exe": "/autodownload" (the main program's start-up, after
// the user said yes) starts at once; without it the user is asked first.
#include "components/CommandLine.h"
#include "components/ProgramFolder.h"
#include "settings/SettingsFile.h"
#include "update/updater/LiveUpdateForm.h"

#include <windows.h>

namespace {

std::string temporaryFolder() {
    char folder[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathA(MAX_PATH, folder);
    return std::string(folder, length > MAX_PATH ? 0 : length);
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        const CommandLine commandLine = CommandLine::parse(GetCommandLineA());
        LiveUpdateForm form({.settingsFile = SettingsFileName(),
                              .downloadPath = temporaryFolder() + "Varnholt-setup.exe",
                              .versionFile = ProgramFolder() + "Version.dat"});
        return form.run(!commandLine.hasSwitch("/autodownload")) ? 0 : 1;
    } catch (...) {
        return 1;
    }
}
