// Stands in for "RealTimeMonitor.exe": shows the window the main program looks for and
// appends to "realtime.log" beside itself its command line ("cmd: ...") and every
// start ("start") and stop ("stop") request it receives. Ends when its window closes.
#include <windows.h>

#include <cstring>
#include <string>

namespace {

std::string logPath() {
    char path[MAX_PATH + 1] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string text(path);
    return text.substr(0, text.find_last_of('\\') + 1) + "realtime.log";
}

void appendLine(const std::string& line) {
    const HANDLE file = CreateFileA(logPath().c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    const std::string text = line + "\r\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_USER + 1:
        appendLine("start");
        return 0;
    case WM_USER + 2:
        appendLine("stop");
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    appendLine(std::string("cmd: ") + GetCommandLineA());
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "TKestrumRealTimeMonitorForm";
    RegisterClassA(&windowClass);
    CreateWindowExA(0, "TKestrumRealTimeMonitorForm", "Varnholt - Activity Monitor", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                    100, nullptr, nullptr, instance, nullptr);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
    return 0;
}
