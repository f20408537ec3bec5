// The mingw-w64 thread library, linked into every program, imports GetTickCount64,
// which kernel32 exports only from Windows Vista on: imported as it is, the programs
// would not even start on Windows XP or earlier. Defining the import's pointer here
// makes the linker take this one instead of the system's import; it calls the
// system's function where there is one and otherwise widens GetTickCount's 32 bits.
#include "components/TickWidening.h"

#include <windows.h>

namespace {

using TickCount64Function = ULONGLONG(WINAPI*)();

// Looked up while the program's statics are made, before any thread but the first runs.
const TickCount64Function systemTickCount64 = reinterpret_cast<TickCount64Function>(
    reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetTickCount64")));

std::atomic<std::uint64_t> widenedTicks{0};

ULONGLONG WINAPI tickCount64() {
    return systemTickCount64 ? systemTickCount64() : widenTickCount(widenedTicks, GetTickCount());
}

} // namespace

extern "C" {
TickCount64Function importedTickCount64 __asm__("__imp__GetTickCount64@0") = tickCount64;
}
