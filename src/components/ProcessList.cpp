#include "components/ProcessList.h"

#include "components/PathParts.h"
#include "components/Privilege.h"
#include "components/ProcessApis.h"
#include "components/WindowsFamily.h"
#include "components/Wow64.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr DWORD processAccess = PROCESS_QUERY_INFORMATION | PROCESS_VM_READ;
// At most 1025 process identifiers and 1025 module handles are read (4100 bytes each).
constexpr DWORD maxEntries = 1025;
constexpr DWORD modulePathLength = 262;

UniqueHandle openProcess(DWORD processId) {
    UniqueHandle handle(OpenProcess(processAccess, FALSE, processId));
    if (!handle)
        throw std::runtime_error("Bad Process ID");
    return handle;
}

std::string modulePath(const PsapiFunctions& psapi, HANDLE process, HMODULE module) {
    char path[modulePathLength];
    const DWORD length = psapi.GetModuleFileNameExA(process, module, path, modulePathLength);
    return std::string(path, length);
}

// The executable of a process by QueryFullProcessImageNameA; empty where the system
// has no such function (XP 64-bit) or refuses.
std::string fullImageName(HANDLE process) {
    const QueryFullProcessImageNameFunction query = queryFullProcessImageName();
    char path[modulePathLength];
    DWORD length = modulePathLength;
    if (query == nullptr || !query(process, 0, path, &length))
        return {};
    return std::string(path, length);
}

} // namespace

TModule::TModule(const std::string& path) : moduleName_(fileNamePart(path)), moduleFolder_(folderPart(path)) {}

TProcess::TProcess(DWORD processId) : TProcess(openProcess(processId), processId) {}

TProcess::TProcess(const PROCESSENTRY32& entry) : TProcess(openProcess(entry.th32ProcessID), entry) {}

TProcess::TProcess(UniqueHandle handle, DWORD processId)
    : processHandle_(std::move(handle)), processId_(processId) {
    readExecutablePath();
}

TProcess::TProcess(UniqueHandle handle, const PROCESSENTRY32& entry)
    : processHandle_(std::move(handle)), processId_(entry.th32ProcessID), toolHelp_(true) {
    setExecutablePath(entry.szExeFile);
}

TProcess::~TProcess() = default;

void TProcess::setExecutablePath(const std::string& path) {
    exeName_ = fileNamePart(path);
    exeFolder_ = folderPart(path);
}

// The first module PSAPI reports is the executable itself.
void TProcess::readExecutablePath() {
    if (is64BitProcess(processHandle_.get())) {
        is64Bit_ = true;
        setExecutablePath(realSystemPath(fullImageName(processHandle_.get())));
        return;
    }
    const PsapiFunctions* psapi = psapiFunctions();
    HMODULE executable = nullptr;
    DWORD needed = 0;
    if (psapi != nullptr && psapi->EnumProcessModules(processHandle_.get(), &executable, sizeof executable, &needed))
        setExecutablePath(modulePath(*psapi, processHandle_.get(), executable));
}

void TProcess::Refresh() {
    modules_.reset();
    modules();
}

const std::vector<TModule>& TProcess::modules() const {
    if (!modules_)
        modules_ = toolHelp_ ? modulesThroughToolHelp() : modulesThroughPsapi();
    return *modules_;
}

std::vector<TModule> TProcess::modulesThroughPsapi() const {
    std::vector<TModule> modules;
    const PsapiFunctions* psapi = psapiFunctions();
    if (psapi == nullptr || is64Bit_)
        return modules;
    HMODULE handles[maxEntries];
    DWORD needed = 0;
    if (!psapi->EnumProcessModules(processHandle_.get(), handles, sizeof handles, &needed))
        return modules;
    const DWORD count = std::min<DWORD>(needed / sizeof(HMODULE), maxEntries);
    for (DWORD i = 0; i < count; ++i) {
        const std::string path = modulePath(*psapi, processHandle_.get(), handles[i]);
        if (!path.empty())
            modules.emplace_back(path);
    }
    return modules;
}

std::vector<TModule> TProcess::modulesThroughToolHelp() const {
    std::vector<TModule> modules;
    const ToolHelpFunctions* toolHelp = toolHelpFunctions();
    if (toolHelp == nullptr)
        return modules;
    const UniqueHandle snapshot(toolHelp->CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId_));
    if (!snapshot)
        return modules;
    MODULEENTRY32 entry{};
    entry.dwSize = moduleEntrySize;
    for (BOOL more = toolHelp->Module32First(snapshot.get(), &entry); more;
         more = toolHelp->Module32Next(snapshot.get(), &entry))
        modules.emplace_back(entry.szExePath);
    return modules;
}

const TModule* TProcess::Module(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return &modules()[static_cast<std::size_t>(index)];
}

TProcessList::TProcessList() { Refresh(); }

TProcessList::~TProcessList() { clear(); }

void TProcessList::clear() {
    // Last first, so each process goes before those enumerated ahead of it.
    while (!processes_.empty())
        processes_.pop_back();
}

void TProcessList::Refresh() {
    clear();
    if (IsNtFamily())
        addProcessesThroughPsapi();
    else
        addProcessesThroughToolHelp();
}

// A process is opened once and the handle handed to its object. Opening it a second
// time would let a process that exits in between fail the whole snapshot; a process
// that cannot be opened is simply not listed.
void TProcessList::addProcessesThroughPsapi() {
    const ScopedPrivilege debug("SeDebugPrivilege");
    for (const DWORD id : psapiProcessIds(maxEntries)) {
        UniqueHandle handle(OpenProcess(processAccess, FALSE, id));
        if (handle)
            processes_.push_back(std::unique_ptr<TProcess>(new TProcess(std::move(handle), id)));
    }
}

void TProcessList::addProcessesThroughToolHelp() {
    forEachToolHelpProcess([this](const PROCESSENTRY32& entry) {
        UniqueHandle handle(OpenProcess(processAccess, FALSE, entry.th32ProcessID));
        if (handle)
            processes_.push_back(std::unique_ptr<TProcess>(new TProcess(std::move(handle), entry)));
    });
}

TProcess* TProcessList::Item(int index) const {
    if (index < 0 || index >= Count())
        return nullptr;
    return processes_[static_cast<std::size_t>(index)].get();
}
