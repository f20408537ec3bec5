#pragma once
// The processes started since the last look, with their executables: identifiers through
// PSAPI on the NT family and tool help on 95/98/ME, the executable read only for a
// process not seen before, so a look at an unchanged system opens no process.
#include <windows.h>

#include <set>
#include <string>
#include <vector>

struct StartedProcess {
    DWORD id = 0;
    std::string path;  // empty when it cannot be read
};

class NewProcesses {
public:
    // The processes running now are known; none of them counts as new.
    void reset();
    std::vector<StartedProcess> sinceLastLook();

private:
    std::set<DWORD> known_;
};
