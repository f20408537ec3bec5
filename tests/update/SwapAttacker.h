#pragma once
// The attack on a downloaded setup program: a process of the same user, without rights
// of its own beyond the user's, that tries over and over to change the setup program in
// every update folder ("Varnholt-update-*") of a temporary folder: overwrite it, open it
// for writing, rename it, delete it, move its own program over it, rename the folder.
// It is a copy of the test executable running under Wine, so the system's sharing rules
// bind it as they bind any Windows program (a Linux process would ignore them).
#include <filesystem>
#include <string>
#include <vector>
#include <windows.h>

#include "support/TempFolder.h"

namespace testsupport {

class SwapAttacker {
public:
    // Starts attacking the update folders in `temporaryFolder` with `program`, the
    // attacker's own (unsigned) program.
    SwapAttacker(const std::filesystem::path& temporaryFolder, const std::filesystem::path& program);
    ~SwapAttacker();
    SwapAttacker(const SwapAttacker&) = delete;
    SwapAttacker& operator=(const SwapAttacker&) = delete;

    // Waits until it has made `rounds` more rounds of attempts on a setup program that
    // exists; false when it made none for ten seconds.
    bool waitForRounds(int rounds);
    // Stops it; what succeeded, one line each ("renamed ...").
    std::vector<std::string> stop();

private:
    TempFolder control_;
    std::string tag_;
    HANDLE rounds_ = nullptr;
    HANDLE stop_ = nullptr;
    HANDLE process_ = nullptr;
};

// The attacker's own program: a copy of the test executable with a trailer, so that it
// is not the file the publisher signed and knows itself when it runs.
std::string writeUnsignedProgram(const std::filesystem::path& file);
// Whether the running test executable is such a copy.
bool runningProgramIsUnsigned();

} // namespace testsupport
