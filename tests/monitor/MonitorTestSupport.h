#pragma once
// Fixtures of the active monitor tests: the user's Run value kept aside, a window of the
// main program's class that records what it is sent, the stand-in main program and the
// built monitor program.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// Removes the Run value "Varnholt Active Monitor" for the test and puts back what was
// there before.
class RunValueGuard {
public:
    RunValueGuard();
    ~RunValueGuard();
    RunValueGuard(const RunValueGuard&) = delete;
    RunValueGuard& operator=(const RunValueGuard&) = delete;

private:
    std::optional<std::string> saved_;
};

std::optional<std::string> readRunValue();
void writeRunValue(const std::string& data);
void deleteRunValue();

// A top-level window of class "TKestrumMainForm" in the test process.
class RecordingMainWindow {
public:
    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    RecordingMainWindow();
    ~RecordingMainWindow();
    RecordingMainWindow(const RecordingMainWindow&) = delete;
    RecordingMainWindow& operator=(const RecordingMainWindow&) = delete;

    // Dispatches what is waiting in the queue, then answers the messages at or above
    // WM_USER received so far.
    std::vector<Message> userMessages();

private:
    HWND hwnd_ = nullptr;
};

// Dispatches the messages waiting in this thread's queue.
void pumpMessages();

// Writes the stand-in main program as folder + "Varnholt.exe".
void writeStandInMainProgram(const std::string& folder);
// The stand-in's recorded command line, waiting up to timeoutMs for it to appear.
std::optional<std::string> waitForStandInCommandLine(const std::string& folder, DWORD timeoutMs);

// Copies the built "Varnholt Active Monitor.exe" from the program folder of the test
// run into folder and returns the copy's path.
std::string copyMonitorProgram(const std::string& folder);
