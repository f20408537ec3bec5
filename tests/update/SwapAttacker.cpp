#include "update/SwapAttacker.h"

#include <climits>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

namespace {

constexpr const char* attackerSwitch = "--varnholt-swap-attacker";
constexpr const char* unsignedTrailer = "\r\nnot signed by the publisher\r\n";

std::string ownExecutable() {
    char path[MAX_PATH + 1] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

std::string roundsName(const std::string& tag) { return "VarnholtSwapRounds-" + tag; }
std::string stopName(const std::string& tag) { return "VarnholtSwapStop-" + tag; }

// One round on one update folder; each success goes into the report.
void attack(const std::string& folder, const std::string& program, std::FILE* report) {
    const std::string setup = folder + "\\Varnholt-setup.exe";
    const std::string spare = program + ".spare";
    const std::string moved = program + ".moved-"; // outside the temporary folder
    const auto note = [&](const char* what) {
        std::fprintf(report, "%s %s\n", what, setup.c_str());
        std::fflush(report);
    };
    if (CopyFileA(program.c_str(), setup.c_str(), FALSE))
        note("overwrote");
    const HANDLE writing = CreateFileA(setup.c_str(), GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (writing != INVALID_HANDLE_VALUE) {
        note("opened for writing");
        CloseHandle(writing);
    }
    if (CopyFileA(program.c_str(), spare.c_str(), FALSE) &&
        MoveFileExA(spare.c_str(), setup.c_str(), MOVEFILE_REPLACE_EXISTING))
        note("moved its own program over");
    if (MoveFileA(setup.c_str(), (moved + "setup").c_str()))
        note("renamed");
    if (DeleteFileA(setup.c_str()))
        note("deleted");
    if (MoveFileA(folder.c_str(), (moved + "folder").c_str()))
        note("renamed the folder of");
}

// argv: [exe, switch, temporary folder (no trailing backslash), program, report, tag]
[[noreturn]] void runAttacker(char** argv) {
    const std::string temporaryFolder = std::string(argv[2]) + "\\";
    const std::string program = argv[3];
    const HANDLE rounds = OpenSemaphoreA(SEMAPHORE_MODIFY_STATE, FALSE, roundsName(argv[5]).c_str());
    const HANDLE stop = OpenEventA(SYNCHRONIZE, FALSE, stopName(argv[5]).c_str());
    std::FILE* report = std::fopen(argv[4], "wb");
    if (!rounds || !stop || !report)
        ExitProcess(2);
    while (WaitForSingleObject(stop, 0) == WAIT_TIMEOUT) {
        WIN32_FIND_DATAA found{};
        const HANDLE search = FindFirstFileA((temporaryFolder + "Varnholt-update-*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) {
            Sleep(1);
            continue;
        }
        do {
            const std::string folder = temporaryFolder + found.cFileName;
            if (GetFileAttributesA((folder + "\\Varnholt-setup.exe").c_str()) == INVALID_FILE_ATTRIBUTES)
                continue;
            attack(folder, program, report);
            ReleaseSemaphore(rounds, 1, nullptr);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    std::fclose(report);
    ExitProcess(0);
}

// Runs before the tests' main: the attacker never reaches it.
[[maybe_unused]] const bool attackerDispatched = [] {
    if (__argc == 6 && std::string(__argv[1]) == attackerSwitch)
        runAttacker(__argv);
    return false;
}();

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

} // namespace

SwapAttacker::SwapAttacker(const std::filesystem::path& temporaryFolder, const std::filesystem::path& program) {
    static int counter = 0;
    tag_ = std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++);
    rounds_ = CreateSemaphoreA(nullptr, 0, LONG_MAX, roundsName(tag_).c_str());
    stop_ = CreateEventA(nullptr, TRUE, FALSE, stopName(tag_).c_str());
    std::string commandLine = quoted(ownExecutable()) + " " + attackerSwitch + " " +
                              quoted(temporaryFolder.string()) + " " + quoted(program.string()) + " " +
                              quoted((control_.path() / "report").string()) + " " + tag_;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!rounds_ || !stop_ ||
        !CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started))
        throw std::runtime_error("the attacker could not be started");
    CloseHandle(started.hThread);
    process_ = started.hProcess;
}

SwapAttacker::~SwapAttacker() {
    stop();
    CloseHandle(rounds_);
    CloseHandle(stop_);
}

bool SwapAttacker::waitForRounds(int rounds) {
    while (WaitForSingleObject(rounds_, 0) == WAIT_OBJECT_0) {
    }
    for (int i = 0; i < rounds; ++i)
        if (WaitForSingleObject(rounds_, 10000) != WAIT_OBJECT_0)
            return false;
    return true;
}

std::vector<std::string> SwapAttacker::stop() {
    if (!process_)
        return {};
    SetEvent(stop_);
    if (WaitForSingleObject(process_, 20000) != WAIT_OBJECT_0)
        TerminateProcess(process_, 1);
    CloseHandle(process_);
    process_ = nullptr;
    std::vector<std::string> succeeded;
    std::istringstream report(readFile(control_.path() / "report"));
    for (std::string line; std::getline(report, line);)
        succeeded.push_back(line);
    return succeeded;
}

std::string writeUnsignedProgram(const std::filesystem::path& file) {
    std::ofstream(file, std::ios::binary) << readFile(ownExecutable()) << unsignedTrailer;
    return file.string();
}

bool runningProgramIsUnsigned() { return readFile(ownExecutable()).ends_with(unsignedTrailer); }

} // namespace testsupport
