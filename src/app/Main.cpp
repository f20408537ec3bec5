// Process entry of Varnholt.exe: the start-up checks, then the main window until it closes.
#include "app/startup/CommandLine.h"
#include "app/startup/Startup.h"
#include "app/window/ApplicationWindow.h"
#include "app/window/MainForm.h"
#include "ui/MessageLoop.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Anything that escapes the start-up or the window's creation ends the program quietly.
    try {
        if (RunStartupChecks() == StartupDecision::Exit)
            return 0;
        ApplicationWindow application;
        TKestrumMainForm mainForm(CommandLine::parse(GetCommandLineA()), application);
        application.showTaskbarButton();
        mainForm.showFirstTime();
        return ui::runMessageLoop();
    } catch (...) {
        return 0;
    }
}
