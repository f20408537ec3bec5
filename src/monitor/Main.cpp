// Process entry of "Varnholt Active Monitor.exe".
#include "components/ActiveMonitorNames.h"
#include "monitor/ActiveMonitorForm.h"
#include "monitor/ApplicationWindow.h"
#include "ui/MessageLoop.h"

#include <windows.h>

namespace {

std::string ownPath() {
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, length);
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // One copy per logged-on user.
    if (FindWindowA(activeMonitorWindowClass, nullptr) != nullptr)
        return 0;
    const ApplicationWindow application(activeMonitorTitle);
    ActiveMonitorOptions options;
    options.programPath = ownPath();
    options.applicationWindow = application.hwnd();
    TVarnholtActiveMonitorForm form(std::move(options));
    form.FormShow();
    return ui::runMessageLoop();
}
