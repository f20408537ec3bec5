// Process entry of "LiveUpdate.exe": "/autodownload" (the main program's start-up, after
// the user said yes) starts at once; without it the user is asked first.
#include "app/startup/CommandLine.h"
#include "components/ProgramFolder.h"
#include "settings/SettingsFile.h"
#include "update/UpdateFolder.h"
#include "update/updater/LiveUpdateForm.h"

#include <windows.h>

#include <algorithm>

namespace {

bool hasSwitch(const CommandLine& commandLine, const char* name) {
    return std::any_of(commandLine.arguments.begin(), commandLine.arguments.end(),
                       [name](const std::string& argument) { return lstrcmpiA(argument.c_str(), name) == 0; });
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    try {
        const CommandLine commandLine = CommandLine::parse(GetCommandLineA());
        LiveUpdateForm form({.settingsFile = SettingsFileName(),
                              .temporaryFolder = TemporaryFolder(),
                              .versionFile = ProgramFolder() + "Version.dat",
                              .pauseForTesting = {}});
        return form.run(!hasSwitch(commandLine, "/autodownload")) ? 0 : 1;
    } catch (...) {
        return 1;
    }
}
