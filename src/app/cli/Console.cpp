#include "app/cli/Console.h"

#include <windows.h>

namespace {

// AttachConsole came with Windows XP; the program must still load on Windows 95.
bool attachToParentConsole() {
    using AttachConsoleFunction = BOOL(WINAPI*)(DWORD);
    const HMODULE kernel = GetModuleHandleA("kernel32.dll");
    void* const found = kernel ? reinterpret_cast<void*>(GetProcAddress(kernel, "AttachConsole")) : nullptr;
    const auto attach = reinterpret_cast<AttachConsoleFunction>(found);
    constexpr DWORD parentProcess = static_cast<DWORD>(-1);  // ATTACH_PARENT_PROCESS
    return attach && attach(parentProcess);
}

bool usable(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

} // namespace

// Output handles given by the starter (a redirection "> file", a pipe) come first; a
// window program started from a command prompt has none and writes to its console.
Console::Console() {
    HANDLE given = GetStdHandle(STD_OUTPUT_HANDLE);
    if (usable(given) && GetFileType(given) != FILE_TYPE_UNKNOWN) {
        output_ = given;
        return;
    }
    if (!attachToParentConsole())
        return;
    HANDLE console = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    if (usable(console))
        output_ = console;
}

void Console::write(const std::string& text) {
    if (!output_)
        return;
    DWORD written = 0;
    WriteFile(static_cast<HANDLE>(output_), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}
