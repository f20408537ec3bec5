// Process entry of "Varnholt Active Monitor.exe".
#include "components/ActiveMonitorNames.h"
#include "components/ProgramFolder.h"
#include "monitor/ActiveMonitorForm.h"
#include "monitor/ApplicationWindow.h"
#include "ui/MessageLoop.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // One copy per logged-on user.
    if (FindWindowA(activeMonitorWindowClass, nullptr) != nullptr)
        return 0;
    const ApplicationWindow application(activeMonitorTitle);
    ActiveMonitorOptions options;
    options.programPath = RunningExecutablePath();
    options.applicationWindow = application.hwnd();
    TVarnholtActiveMonitorForm form(std::move(options));
    form.FormShow();
    return ui::runMessageLoop();
}
