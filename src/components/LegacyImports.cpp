// Imports of the compiler's libraries that Windows 95, 98 and ME do not answer: the
// C++ library's locks make their semaphores with CreateSemaphoreW, the C run-time
// finds msvcrt.dll with GetModuleHandleW and advapi32.dll with LoadLibraryW, and the C++
// library's file streams ask for _fstat64 (which the msvcrt.dll of Windows 95, 98, ME
// and 2000 does not export) and open wide file names with _wfopen. The 95 family has
// the wide kernel functions as stubs that fail, so a lock would not wait and a file's
// size would not be known.
//
// Defining an import's pointer here makes the linker take it instead of the system's
// import (this object is linked into every program, before the libraries). Each
// replacement calls the system's function where the system really has it, found at run
// time, and otherwise does the same with the functions every Windows has: ANSI names
// (the libraries name only ASCII modules and give semaphores no name) and _fstati64.
#include <windows.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "components/LegacyImportLookup.h"

// msvcrt.dll's own _fstati64 (the headers name _fstat64 so): its struct _stati64 has
// times of 32 bits, the layout of _stat32i64; the 64-bit times of _stat64 are those
// widened.
using Stat32i64Function = int(__cdecl*)(int, struct _stat32i64*);
extern "C" Stat32i64Function systemFstati64 __asm__("__imp___fstati64");

namespace {

template <typename Function>
Function systemFunction(const char* module, const char* name) {
    return reinterpret_cast<Function>(legacyImportLookup(module, name));
}

// The ANSI form of a wide name; nothing when it has no ANSI form.
bool toAnsi(const wchar_t* wide, std::string& ansi) {
    const int size = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return false;
    ansi.assign(static_cast<std::size_t>(size), '\0');
    BOOL lossy = FALSE;
    if (WideCharToMultiByte(CP_ACP, 0, wide, -1, ansi.data(), size, nullptr, &lossy) <= 0 || lossy)
        return false;
    ansi.resize(static_cast<std::size_t>(size - 1));
    return true;
}

// A wide function that is there and not a stub of the 95 family: its result, unless
// it failed as such a stub does.
template <typename Result>
bool answeredByWide(Result result, Result failure) {
    return result != failure || GetLastError() != ERROR_CALL_NOT_IMPLEMENTED;
}

using CreateSemaphoreWFunction = HANDLE(WINAPI*)(LPSECURITY_ATTRIBUTES, LONG, LONG, LPCWSTR);
HANDLE WINAPI createSemaphoreW(LPSECURITY_ATTRIBUTES security, LONG initial, LONG maximum, LPCWSTR name) {
    if (const auto wide = systemFunction<CreateSemaphoreWFunction>("kernel32.dll", "CreateSemaphoreW")) {
        const HANDLE made = wide(security, initial, maximum, name);
        if (answeredByWide<HANDLE>(made, nullptr))
            return made;
    }
    std::string ansi;
    if (name && !toAnsi(name, ansi)) {
        SetLastError(ERROR_INVALID_NAME);
        return nullptr;
    }
    return CreateSemaphoreA(security, initial, maximum, name ? ansi.c_str() : nullptr);
}

using ModuleByNameW = HMODULE(WINAPI*)(LPCWSTR);
HMODULE WINAPI getModuleHandleW(LPCWSTR name) {
    if (const auto wide = systemFunction<ModuleByNameW>("kernel32.dll", "GetModuleHandleW")) {
        const HMODULE module = wide(name);
        if (answeredByWide<HMODULE>(module, nullptr))
            return module;
    }
    std::string ansi;
    if (name && !toAnsi(name, ansi)) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return GetModuleHandleA(name ? ansi.c_str() : nullptr);
}

HMODULE WINAPI loadLibraryW(LPCWSTR name) {
    if (const auto wide = systemFunction<ModuleByNameW>("kernel32.dll", "LoadLibraryW")) {
        const HMODULE module = wide(name);
        if (answeredByWide<HMODULE>(module, nullptr))
            return module;
    }
    std::string ansi;
    if (!name || !toAnsi(name, ansi)) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return LoadLibraryA(ansi.c_str());
}

using WideOpenFunction = FILE*(__cdecl*)(const wchar_t*, const wchar_t*);
FILE* __cdecl wideOpen(const wchar_t* name, const wchar_t* mode) {
    if (const auto wide = systemFunction<WideOpenFunction>("msvcrt.dll", "_wfopen")) {
        SetLastError(NO_ERROR);
        FILE* const opened = wide(name, mode);
        if (answeredByWide<FILE*>(opened, nullptr))
            return opened;
    }
    std::string ansiName, ansiMode;
    if (!name || !mode || !toAnsi(name, ansiName) || !toAnsi(mode, ansiMode)) {
        _set_errno(ENOENT);
        return nullptr;
    }
    return std::fopen(ansiName.c_str(), ansiMode.c_str());
}

using Stat64Function = int(__cdecl*)(int, struct _stat64*);
int __cdecl fileStatus64(int descriptor, struct _stat64* status) {
    if (const auto wide = systemFunction<Stat64Function>("msvcrt.dll", "_fstat64"))
        return wide(descriptor, status);
    struct _stat32i64 narrowStatus {};
    const int result = systemFstati64(descriptor, &narrowStatus);
    if (result != 0)
        return result;
    *status = {};
    status->st_dev = narrowStatus.st_dev;
    status->st_ino = narrowStatus.st_ino;
    status->st_mode = narrowStatus.st_mode;
    status->st_nlink = narrowStatus.st_nlink;
    status->st_uid = narrowStatus.st_uid;
    status->st_gid = narrowStatus.st_gid;
    status->st_rdev = narrowStatus.st_rdev;
    status->st_size = narrowStatus.st_size;
    status->st_atime = narrowStatus.st_atime;
    status->st_mtime = narrowStatus.st_mtime;
    status->st_ctime = narrowStatus.st_ctime;
    return 0;
}

} // namespace

extern "C" {
CreateSemaphoreWFunction importedCreateSemaphoreW __asm__("__imp__CreateSemaphoreW@16") = createSemaphoreW;
ModuleByNameW importedGetModuleHandleW __asm__("__imp__GetModuleHandleW@4") = getModuleHandleW;
ModuleByNameW importedLoadLibraryW __asm__("__imp__LoadLibraryW@4") = loadLibraryW;
WideOpenFunction importedWideOpen __asm__("__imp___wfopen") = wideOpen;
Stat64Function importedFileStatus64 __asm__("__imp___fstat64") = fileStatus64;
}
