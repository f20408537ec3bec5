#pragma once
// The two process enumeration interfaces of Windows, reached at run time because
// each exists on one family only: PSAPI on the NT family, tool help on 95/98/ME.
#include <windows.h>
#include <tlhelp32.h>

#include <functional>
#include <vector>

struct PsapiFunctions {
    BOOL(WINAPI* EnumProcesses)(DWORD* ids, DWORD bytes, DWORD* bytesNeeded);
    BOOL(WINAPI* EnumProcessModules)(HANDLE process, HMODULE* modules, DWORD bytes, DWORD* bytesNeeded);
    DWORD(WINAPI* GetModuleBaseNameA)(HANDLE process, HMODULE module, char* name, DWORD size);
    DWORD(WINAPI* GetModuleFileNameExA)(HANDLE process, HMODULE module, char* name, DWORD size);
};

// Loads "PSAPI.dll" on the first call (it then stays loaded for the run) and returns
// its functions, or nullptr when one of them is missing. Throws std::runtime_error
// "Error Loading PSAPI.DLL, " + the system's message when the library cannot be loaded.
const PsapiFunctions* psapiFunctions();

struct ToolHelpFunctions {
    HANDLE(WINAPI* CreateToolhelp32Snapshot)(DWORD flags, DWORD processId);
    BOOL(WINAPI* Process32First)(HANDLE snapshot, PROCESSENTRY32* entry);
    BOOL(WINAPI* Process32Next)(HANDLE snapshot, PROCESSENTRY32* entry);
    BOOL(WINAPI* Module32First)(HANDLE snapshot, MODULEENTRY32* entry);
    BOOL(WINAPI* Module32Next)(HANDLE snapshot, MODULEENTRY32* entry);
};

// The tool-help functions of "kernel32.dll", or nullptr when one of them is missing.
const ToolHelpFunctions* toolHelpFunctions();

using QueryFullProcessImageNameFunction = BOOL(WINAPI*)(HANDLE process, DWORD flags, char* name, DWORD* size);

// QueryFullProcessImageNameA of "kernel32.dll" (Vista and later), or nullptr. It names
// the executable of a 64-bit process, whose modules PSAPI cannot read under WOW64.
QueryFullProcessImageNameFunction queryFullProcessImageName();

// The identifiers of the running processes through PSAPI, at most `capacity` of them;
// empty where PSAPI lacks its functions or the call fails. Throws as psapiFunctions.
std::vector<DWORD> psapiProcessIds(DWORD capacity);

// Calls visit for each process of a tool-help snapshot; nothing where tool help is
// missing or no snapshot can be taken.
void forEachToolHelpProcess(const std::function<void(const PROCESSENTRY32&)>& visit);

// The entry sizes the tool-help walks announce.
constexpr DWORD processEntrySize = 296;
constexpr DWORD moduleEntrySize = 548;
static_assert(sizeof(PROCESSENTRY32) == processEntrySize);
static_assert(sizeof(MODULEENTRY32) == moduleEntrySize);
