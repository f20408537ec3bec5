#pragma once
// A real child process for tests: a copy of the running test executable, started in
// one of the modes below, under a file name of its own (so that a kill by path can
// never hit the test itself). The end of the object terminates it if it still runs.
//
// Modes (the mode word, then its arguments):
//   "sleep"                  waits until it is terminated
//   "exit" N                 ends at once with exit code N
//   "hold" FILE              keeps FILE open for reading, letting others read and
//                            write it but not delete it
//   "hold-exclusive" FILE    keeps FILE open, sharing nothing
//   "hold-while" PID FILE    as "hold" until the process PID ends, then ends itself
//   "show-state"             ends at once; its exit code is the show state its
//                            start-up information asked for, or 100 when it asked none
#include <windows.h>

#include "support/TempFolder.h"

#include <string>
#include <vector>

namespace testsupport {

class ChildProcess {
public:
    // Returns once the child has done its mode's first step (opened its file).
    explicit ChildProcess(const std::vector<std::string>& mode);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    DWORD id() const { return id_; }
    HANDLE handle() const { return process_; }
    // The full path of the child's executable.
    const std::string& executable() const { return executable_; }

    // A command line that runs the test executable itself in a mode, for callers that
    // start and wait for it on their own; it needs no readiness signal.
    static std::string commandLine(const std::vector<std::string>& mode);

    // True when it ended within the time.
    bool waitForExit(DWORD milliseconds) const;
    // Its exit code, or STILL_ACTIVE.
    DWORD exitCode() const;

private:
    TempFolder folder_;
    std::string executable_;
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
};

// A copy of the test executable under a tool's name (such as "regedit.exe") in a
// folder: started with any command line, it only leaves a mark and ends. Removed again
// at the end.
class StandInTool {
public:
    StandInTool(const std::string& folder, const std::string& name);
    ~StandInTool();
    StandInTool(const StandInTool&) = delete;
    StandInTool& operator=(const StandInTool&) = delete;

    const std::string& executable() const { return executable_; }
    bool wasStarted() const;

private:
    std::string executable_;
};

// Wine's own "notepad.exe" of the real system folder, started by its Sysnative path
// in the 64-bit prefix (a 64-bit process) and from the system folder elsewhere (one of
// the program's own half). Returns once it waits for input; terminated at the end.
class SystemNotepad {
public:
    SystemNotepad();
    ~SystemNotepad();
    SystemNotepad(const SystemNotepad&) = delete;
    SystemNotepad& operator=(const SystemNotepad&) = delete;

    DWORD id() const { return id_; }
    // The path it was started by.
    const std::string& executable() const { return executable_; }
    bool waitForExit(DWORD milliseconds) const;

private:
    std::string executable_;
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
};

// True in the 64-bit prefix, where the tests run under WOW64.
bool inWin64Prefix();

// The folder of the running test executable, with a trailing backslash.
std::string testExecutableFolder();

} // namespace testsupport
