#include "system/ProcessOperations.h"

#include "components/ProcessList.h"
#include "components/WinHandle.h"
#include "system/FileSystemState.h"
#include "system/PathText.h"
#include "system/Privileges.h"

#include <stdexcept>

namespace {

constexpr const char* debugPrivilege = "SeDebugPrivilege";

} // namespace

std::string ProcessExecutablePath(const TProcess& process) {
    if (process.ExeName().empty())
        return {};
    if (process.Is64Bit() || folderExists(process.ExeFolder()))
        return process.ExeFolder() + process.ExeName();
    return sysops::systemFolder() + "\\" + process.ExeName();
}

bool KillProcessById(DWORD processId) {
    const DWORD previous = SetPrivilegeState(debugPrivilege, SE_PRIVILEGE_ENABLED);
    const UniqueHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId));
    // A process that has ended but is still held open by someone is not terminated
    // again: some systems would report that as success.
    const bool terminated = process && WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT &&
                            TerminateProcess(process.get(), 0);
    // The privilege gets its old state back on every path, a refused kill included.
    SetPrivilegeState(debugPrivilege, previous);
    return terminated;
}

bool TerminateProcessByPath(const std::string& imagePath) {
    const std::string wanted = upperAscii(imagePath);
    try {
        const TProcessList processes;
        for (int i = 0; i < processes.Count(); ++i) {
            const TProcess* process = processes.Item(i);
            if (!process->ExeName().empty() && upperAscii(ProcessExecutablePath(*process)) == wanted)
                return KillProcessById(process->ProcessID());
        }
    } catch (const std::runtime_error&) {
        // A list that cannot be taken matches nothing.
    }
    return false;
}
