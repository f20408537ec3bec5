// Process entry of Varnholt.exe: the start-up checks, then the main window until it closes.
#include "app/cli/CommandLineRun.h"
#include "app/cli/ScanCommand.h"
#include "components/CommandLine.h"
#include "app/startup/Startup.h"
#include "app/window/ApplicationWindow.h"
#include "app/window/FatalError.h"
#include "app/window/MainForm.h"
#include "ui/MessageLoop.h"

#include <windows.h>
#include <ole2.h>

#include <exception>
#include <string>

namespace {

// OLE on the user-interface thread for the program's life: the browser windows the
// popup blocker watches deliver their events through it.
class OleSession {
public:
    OleSession() : initialised_(SUCCEEDED(OleInitialize(nullptr))) {}
    ~OleSession() {
        if (initialised_)
            OleUninitialize();
    }
    OleSession(const OleSession&) = delete;
    OleSession& operator=(const OleSession&) = delete;

private:
    bool initialised_;
};

// The window, destroyed on the way here, may have asked the loop to end; a quit request
// still waiting would close the box at once.
void showFatalErrorAtTheEnd(const std::string& errorMessage) {
    MSG quit;
    while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    ShowFatalError(errorMessage);
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Anything that escapes the start-up or the window's creation (no usable temporary
    // folder for the database, say) is shown as the window's own handler shows errors,
    // then the program ends.
    try {
        const OleSession ole;
        const CommandLine commandLine = CommandLine::parse(GetCommandLineA());
        // A scan from a script or scheduled task: no start-up questions, no hand-over.
        if (isScanCommandLine(commandLine))
            return runFromCommandLine(commandLine);
        if (RunStartupChecks() == StartupDecision::Exit)
            return 0;
        ApplicationWindow application;
        TKestrumMainForm mainForm(commandLine, application);
        application.showTaskbarButton();
        mainForm.showFirstTime();
        return ui::runMessageLoop();
    } catch (const std::exception& error) {
        showFatalErrorAtTheEnd(error.what());
    } catch (...) {
        showFatalErrorAtTheEnd("Unknown error");
    }
    return 0;
}
