#include "realtime/NewProcesses.h"

#include "components/ProcessApis.h"
#include "components/ProcessList.h"
#include "components/WindowsFamily.h"
#include "system/ProcessOperations.h"

#include <stdexcept>
#include <vector>

namespace {

constexpr DWORD maxProcesses = 4096;

// Calls found(id, path-reader) for every running process.
template <class Found>
void eachProcess(Found found) {
    if (IsNtFamily()) {
        std::vector<DWORD> ids;
        try {
            ids = psapiProcessIds(maxProcesses);
        } catch (const std::runtime_error&) {
        }
        for (const DWORD id : ids)
            found(id, [id] { return ProcessExecutablePath(TProcess(id)); });
        return;
    }
    forEachToolHelpProcess([&found](const PROCESSENTRY32& entry) {
        found(entry.th32ProcessID, [&entry] { return std::string(entry.szExeFile); });
    });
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
