// Time from the start of a program to its first visible, enabled top-level window of a
// given class: what a user waits for after a double click.
//   bench_startup time RUNS CLASS PROGRAM [ARGUMENTS]  starts PROGRAM RUNS times, closes it each
//                                                       time, prints "best_s B runs_s T1,T2,..."
//   bench_startup window                                shows an empty window of the class
//                                                       "BenchEmptyWindow" until it is closed:
//                                                       the floor of any start on this system
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The first limit is for the window to appear, the second for the program to end after it was
// asked to close.
constexpr DWORD StartTimeoutMs = 120000;
constexpr DWORD ExitTimeoutMs = 30000;
constexpr const char* EmptyWindowClass = "BenchEmptyWindow";

double now() {
    LARGE_INTEGER frequency;
    LARGE_INTEGER counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Carries the question into the window enumeration and the answer back out; found stays null until
// a window matches.
struct WindowSearch {
    const char* className;
    DWORD processId;
    HWND found;
};

// Tests the owning process first, so a window of the same class from another program does not
// count. GetClassNameA returns 0 on failure, which keeps the unset name from being compared.
// Returning FALSE ends the enumeration at the first match.
BOOL CALLBACK considerWindow(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<WindowSearch*>(parameter);
    char name[256];
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search.processId && GetClassNameA(window, name, sizeof name) && std::strcmp(name, search.className) == 0 &&
        IsWindowVisible(window) && IsWindowEnabled(window)) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

HWND shownWindow(const char* className, DWORD processId) {
    WindowSearch search{className, processId, nullptr};
    // The return value is no guide here: EnumWindows also returns 0 when the callback stops it, so
    // the result is taken from found.
    EnumWindows(considerWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// One start: the seconds until the window is shown, or a negative value when the
// program ended or timed out first.
double timeOneStart(const char* className, const std::string& commandLine, const std::string& folder) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessA takes a writable, zero-terminated command line, hence the copy.
    std::vector<char> command(commandLine.begin(), commandLine.end());
    command.push_back('\0');
    // Taken before the process is created, so that creating it counts as part of the start.
    const double start = now();
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup, &process))
        return -1;
    double seconds = -1;
    HWND window = nullptr;
    // Looks for the window, then waits up to a millisecond on the process. That wait is both the
    // pause between two looks and the test for a program that ended early.
    while (!window) {
        window = shownWindow(className, process.dwProcessId);
        if (window)
            seconds = now() - start;
        else if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0 || now() - start > StartTimeoutMs / 1000.0)
            break;
    }
    // Posted, not sent, so a program still busy starting cannot block the benchmark.
    if (window)
        PostMessageA(window, WM_CLOSE, 0, 0);
    // Waits for the end so that the next run does not overlap this one; a program that outlasts
    // the limit is ended by force.
    if (WaitForSingleObject(process.hProcess, ExitTimeoutMs) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return seconds;
}

// Keeps a program path with spaces together as one word of the command line.
std::string quoted(const char* text) { return std::string("\"") + text + "\""; }

int timeStarts(int argc, char** argv) {
    const int runs = std::atoi(argv[2]);
    const char* className = argv[3];
    std::string commandLine = quoted(argv[4]);
    for (int i = 5; i < argc; ++i)
        commandLine += " " + std::string(argv[i]);
    std::string folder = argv[4];
    // Keeps the last separator: "C:\App\run.exe" becomes "C:\App\", the working folder of the
    // started program.
    folder.erase(folder.find_last_of("\\/") + 1);
    // Negative means no run yet, matching the failure value of timeOneStart, which is never taken
    // as a time.
    double best = -1;
    std::string all;
    for (int run = 0; run < runs; ++run) {
        const double seconds = timeOneStart(className, commandLine, folder);
        // One failed start ends the whole measurement, so a printed best always rests on all the
        // runs.
        if (seconds < 0) {
            std::printf("failed: no shown window of class %s\n", className);
            return 1;
        }
        if (best < 0 || seconds < best)
            best = seconds;
        char text[32];
        std::snprintf(text, sizeof text, "%s%.3f", all.empty() ? "" : ",", seconds);
        all += text;
    }
    std::printf("best_s %.3f runs_s %s\n", best, all.c_str());
    return 0;
}

LRESULT CALLBACK emptyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_CLOSE goes to the default handling, which destroys the window; the quit message posted
    // here then ends the loop in showEmptyWindow and with it the process.
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int showEmptyWindow() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = emptyWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = EmptyWindowClass;
    RegisterClassA(&windowClass);
    // Created without WS_VISIBLE, so it counts as shown only after ShowWindow.
    HWND window = CreateWindowExA(0, EmptyWindowClass, "", WS_POPUP, 0, 0, 804, 602, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    MSG message;
    // GetMessageA returns 0 for the quit message and -1 on an error; both end the loop.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "window") == 0)
        return showEmptyWindow();
    if (argc >= 5 && std::strcmp(argv[1], "time") == 0)
        return timeStarts(argc, argv);
    std::fprintf(stderr, "usage: bench_startup time RUNS CLASS PROGRAM [ARGUMENTS] | bench_startup window\n");
    return 2;
}
