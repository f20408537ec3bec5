#include "components/Wow64.h"

namespace {

using IsWow64ProcessFunction = BOOL(WINAPI*)(HANDLE, PBOOL);
using DisableRedirectionFunction = BOOL(WINAPI*)(PVOID*);
using RevertRedirectionFunction = BOOL(WINAPI*)(PVOID);

template <class Function>
Function kernelFunction(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), name)));
}

bool askWow64() {
    const auto isWow64Process = kernelFunction<IsWow64ProcessFunction>("IsWow64Process");
    BOOL wow64 = FALSE;
    return isWow64Process && isWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

} // namespace

bool runsUnderWow64() {
    static const bool wow64 = askWow64();
    return wow64;
}

FileSystemRedirectionOff::FileSystemRedirectionOff() {
    if (!runsUnderWow64())
        return;
    static const auto disable = kernelFunction<DisableRedirectionFunction>("Wow64DisableWow64FsRedirection");
    active_ = disable && disable(&previous_);
}

FileSystemRedirectionOff::~FileSystemRedirectionOff() {
    if (!active_)
        return;
    static const auto revert = kernelFunction<RevertRedirectionFunction>("Wow64RevertWow64FsRedirection");
    if (revert)
        revert(previous_);
}
