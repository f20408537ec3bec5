#include "support/ChildProcess.h"

#include <atomic>
#include <cstdlib>
#include <stdexcept>

namespace testsupport {
namespace {

constexpr const char* childSwitch = "--varnholt-test-child";
constexpr DWORD readyTimeoutMs = 30000;

[[noreturn]] void sleepForever() {
    for (;;)
        Sleep(INFINITE);
}

HANDLE openHeld(const char* file, DWORD share) {
    return CreateFileA(file, GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The child side: argv is [exe, switch, ready event, mode, arguments...].
[[noreturn]] void runChild(int argc, char** argv) {
    const HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[2]);
    const std::string mode = argc > 3 ? argv[3] : "";
    const auto signalReady = [ready] { SetEvent(ready); };
    if (mode == "exit" && argc > 4) {
        signalReady();
        ExitProcess(static_cast<UINT>(std::strtoul(argv[4], nullptr, 10)));
    }
    if ((mode == "hold" || mode == "hold-exclusive") && argc > 4) {
        if (openHeld(argv[4], mode == "hold" ? FILE_SHARE_READ | FILE_SHARE_WRITE : 0) == INVALID_HANDLE_VALUE)
            ExitProcess(2);
        signalReady();
        sleepForever();
    }
    if (mode == "hold-while" && argc > 5) {
        const HANDLE watched = OpenProcess(SYNCHRONIZE, FALSE, std::strtoul(argv[4], nullptr, 10));
        const HANDLE file = openHeld(argv[5], FILE_SHARE_READ | FILE_SHARE_WRITE);
        if (watched == nullptr || file == INVALID_HANDLE_VALUE)
            ExitProcess(2);
        signalReady();
        WaitForSingleObject(watched, INFINITE);
        CloseHandle(file);
        ExitProcess(0);
    }
    if (mode == "show-state") {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        GetStartupInfoA(&startup);
        ExitProcess(startup.dwFlags & STARTF_USESHOWWINDOW ? startup.wShowWindow : 100);
    }
    if (mode == "sleep") {
        signalReady();
        sleepForever();
    }
    ExitProcess(3);
}

std::string ownExecutable() {
    char path[MAX_PATH + 1] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

// A stand-in tool is marked by a file beside it; what started it learns so from a second one.
std::string standInFlag(const std::string& executable) { return executable + ".stand-in"; }
std::string standInMark(const std::string& executable) { return executable + ".started"; }

bool fileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void touch(const std::string& path) {
    CloseHandle(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Runs before the tests' main: a copy started as a child or a stand-in never reaches it.
[[maybe_unused]] const bool childDispatched = [] {
    if (__argc > 2 && std::string(__argv[1]) == childSwitch)
        runChild(__argc, __argv);
    if (fileExists(standInFlag(ownExecutable()))) {
        touch(standInMark(ownExecutable()));
        ExitProcess(0);
    }
    return false;
}();

std::string quoted(const std::string& argument) {
    return "\"" + argument + "\"";
}

std::string childCommandLine(const std::string& executable, const std::string& readyEvent,
                             const std::vector<std::string>& mode) {
    std::string line = quoted(executable) + " " + childSwitch + " " + readyEvent;
    for (const auto& argument : mode)
        line += " " + quoted(argument);
    return line;
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& mode) {
    static std::atomic<unsigned> counter{0};
    const std::string tag = std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++);
    executable_ = folder_.withSlash() + "child-" + tag + ".exe";
    if (!CopyFileA(ownExecutable().c_str(), executable_.c_str(), FALSE))
        throw std::runtime_error("cannot copy the test executable to " + executable_);

    const std::string readyName = "VarnholtTestChildReady-" + tag;
    const HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, readyName.c_str());
    std::string commandLine = childCommandLine(executable_, readyName, mode);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(executable_.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started)) {
        CloseHandle(ready);
        throw std::runtime_error("cannot start " + commandLine);
    }
    CloseHandle(started.hThread);
    process_ = started.hProcess;
    id_ = started.dwProcessId;

    const HANDLE waitFor[] = {ready, process_};
    const DWORD woke = WaitForMultipleObjects(2, waitFor, FALSE, readyTimeoutMs);
    CloseHandle(ready);
    if (woke != WAIT_OBJECT_0 && !(woke == WAIT_OBJECT_0 + 1 && mode.front() == "exit")) {
        TerminateProcess(process_, 1);
        WaitForSingleObject(process_, readyTimeoutMs);
        CloseHandle(process_);
        throw std::runtime_error("child did not get ready: " + commandLine);
    }
}

std::string ChildProcess::commandLine(const std::vector<std::string>& mode) {
    return childCommandLine(ownExecutable(), "-", mode);
}

ChildProcess::~ChildProcess() {
    if (exitCode() == STILL_ACTIVE)
        TerminateProcess(process_, 1);
    WaitForSingleObject(process_, readyTimeoutMs);
    CloseHandle(process_);
}

bool ChildProcess::waitForExit(DWORD milliseconds) const {
    return WaitForSingleObject(process_, milliseconds) == WAIT_OBJECT_0;
}

DWORD ChildProcess::exitCode() const {
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_, &code);
    return code;
}

StandInTool::StandInTool(const std::string& folder, const std::string& name)
    : executable_(folder + (folder.empty() || folder.back() == '\\' ? "" : "\\") + name) {
    touch(standInFlag(executable_));
    if (!CopyFileA(ownExecutable().c_str(), executable_.c_str(), FALSE))
        throw std::runtime_error("cannot copy the test executable to " + executable_);
}

StandInTool::~StandInTool() {
    DeleteFileA(executable_.c_str());
    DeleteFileA(standInFlag(executable_).c_str());
    DeleteFileA(standInMark(executable_).c_str());
}

bool StandInTool::wasStarted() const { return fileExists(standInMark(executable_)); }

SystemNotepad::SystemNotepad() {
    char folder[MAX_PATH] = {};
    const UINT length = inWin64Prefix() ? GetWindowsDirectoryA(folder, MAX_PATH) : GetSystemDirectoryA(folder, MAX_PATH);
    executable_ = std::string(folder, length) + (inWin64Prefix() ? "\\Sysnative" : "") + "\\notepad.exe";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMINNOACTIVE;
    std::string commandLine = "\"" + executable_ + "\"";
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(executable_.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info))
        throw std::runtime_error("cannot start " + executable_);
    CloseHandle(info.hThread);
    process_ = info.hProcess;
    id_ = info.dwProcessId;
    // Its modules are loaded once it waits for input (a 64-bit process gives no such
    // signal to a 32-bit one, so the wait is bounded).
    WaitForInputIdle(process_, 5000);
}

SystemNotepad::~SystemNotepad() {
    TerminateProcess(process_, 0);
    WaitForSingleObject(process_, 10000);
    CloseHandle(process_);
}

bool SystemNotepad::waitForExit(DWORD milliseconds) const {
    return WaitForSingleObject(process_, milliseconds) == WAIT_OBJECT_0;
}

bool inWin64Prefix() {
    const char* arch = std::getenv("VARNHOLT_WINE_ARCH");
    return arch != nullptr && std::string(arch) == "win64";
}

std::string testExecutableFolder() {
    const std::string executable = ownExecutable();
    return executable.substr(0, executable.find_last_of('\\') + 1);
}

} // namespace testsupport
