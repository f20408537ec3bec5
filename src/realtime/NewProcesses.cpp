#include "realtime/NewProcesses.h"

#include "components/FileState.h"
#include "components/ProcessApis.h"
#include "components/ProcessList.h"
#include "components/WindowsFamily.h"
#include "system/ProcessOperations.h"

#include <stdexcept>

namespace {

constexpr DWORD maxProcesses = 4096;

// Calls found(id, path-reader) for every running process.
template <class Found>
void eachProcess(Found found) {
    if (IsNtFamily()) {
        const PsapiFunctions* psapi = nullptr;
        try {
            psapi = psapiFunctions();
        } catch (const std::runtime_error&) {
        }
        if (psapi == nullptr)
            return;
        static DWORD ids[maxProcesses];
        DWORD needed = 0;
        if (!psapi->EnumProcesses(ids, sizeof ids, &needed))
            return;
        for (DWORD i = 0; i < needed / sizeof(DWORD) && i < maxProcesses; ++i)
            found(ids[i], [id = ids[i]] { return ProcessExecutablePath(TProcess(id)); });
        return;
    }
    const ToolHelpFunctions* toolHelp = toolHelpFunctions();
    if (toolHelp == nullptr)
        return;
    const UniqueHandle snapshot(toolHelp->CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot)
        return;
    PROCESSENTRY32 entry{};
    entry.dwSize = processEntrySize;
    for (BOOL more = toolHelp->Process32First(snapshot.get(), &entry); more;
         more = toolHelp->Process32Next(snapshot.get(), &entry))
        found(entry.th32ProcessID, [&entry] { return std::string(entry.szExeFile); });
}

} // namespace

void NewProcesses::reset() {
    known_.clear();
    eachProcess([this](DWORD id, const auto&) { known_.insert(id); });
}

std::vector<StartedProcess> NewProcesses::sinceLastLook() {
    std::vector<StartedProcess> started;
    std::set<DWORD> running;
    eachProcess([&](DWORD id, const auto& readPath) {
        running.insert(id);
        if (known_.count(id))
            return;
        StartedProcess process{id, {}};
        try {
            process.path = readPath();
        } catch (const std::runtime_error&) {
            // Gone already, or not ours to open.
        }
        started.push_back(std::move(process));
    });
    known_ = std::move(running);
    return started;
}
