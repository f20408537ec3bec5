#include "components/ProcessApis.h"

#include "components/SystemError.h"
#include "components/WinHandle.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

std::optional<PsapiFunctions> loadPsapi() {
    const HMODULE library = LoadLibraryA("PSAPI.dll");
    if (library == nullptr)
        throw std::runtime_error("Error Loading PSAPI.DLL, " + systemErrorMessage(GetLastError()));
    PsapiFunctions functions{};
    functions.EnumProcesses = procAddress<decltype(functions.EnumProcesses)>(library, "EnumProcesses");
    functions.EnumProcessModules = procAddress<decltype(functions.EnumProcessModules)>(library, "EnumProcessModules");
    functions.GetModuleBaseNameA = procAddress<decltype(functions.GetModuleBaseNameA)>(library, "GetModuleBaseNameA");
    functions.GetModuleFileNameExA =
        procAddress<decltype(functions.GetModuleFileNameExA)>(library, "GetModuleFileNameExA");
    if (!functions.EnumProcesses || !functions.EnumProcessModules || !functions.GetModuleBaseNameA ||
        !functions.GetModuleFileNameExA)
        return std::nullopt;
    return functions;
}

std::optional<ToolHelpFunctions> lookUpToolHelp() {
    const HMODULE kernel = GetModuleHandleA("kernel32.dll");
    if (kernel == nullptr)
        return std::nullopt;
    ToolHelpFunctions functions{};
    functions.CreateToolhelp32Snapshot =
        procAddress<decltype(functions.CreateToolhelp32Snapshot)>(kernel, "CreateToolhelp32Snapshot");
    functions.Process32First = procAddress<decltype(functions.Process32First)>(kernel, "Process32First");
    functions.Process32Next = procAddress<decltype(functions.Process32Next)>(kernel, "Process32Next");
    functions.Module32First = procAddress<decltype(functions.Module32First)>(kernel, "Module32First");
    functions.Module32Next = procAddress<decltype(functions.Module32Next)>(kernel, "Module32Next");
    if (!functions.CreateToolhelp32Snapshot || !functions.Process32First || !functions.Process32Next ||
        !functions.Module32First || !functions.Module32Next)
        return std::nullopt;
    return functions;
}

} // namespace

const PsapiFunctions* psapiFunctions() {
    // A load that throws leaves the static uninitialised, so the next call tries again.
    static const std::optional<PsapiFunctions> functions = loadPsapi();
    return functions ? &*functions : nullptr;
}

const ToolHelpFunctions* toolHelpFunctions() {
    static const std::optional<ToolHelpFunctions> functions = lookUpToolHelp();
    return functions ? &*functions : nullptr;
}

QueryFullProcessImageNameFunction queryFullProcessImageName() {
    static const auto function = procAddress<QueryFullProcessImageNameFunction>(
        GetModuleHandleA("kernel32.dll"), "QueryFullProcessImageNameA");
    return function;
}

std::vector<DWORD> psapiProcessIds(DWORD capacity) {
    const PsapiFunctions* psapi = psapiFunctions();
    if (psapi == nullptr)
        return {};
    std::vector<DWORD> ids(capacity);
    DWORD needed = 0;
    if (!psapi->EnumProcesses(ids.data(), capacity * sizeof(DWORD), &needed))
        return {};
    ids.resize(std::min<DWORD>(needed / sizeof(DWORD), capacity));
    return ids;
}

void forEachToolHelpProcess(const std::function<void(const PROCESSENTRY32&)>& visit) {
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
        visit(entry);
}
