#pragma once
// A snapshot of the running processes: identifier, executable and loaded modules of
// each, in the order the system enumerates them. PSAPI serves the NT family, the
// tool-help functions serve Windows 95/98/ME.
#include "components/WinHandle.h"

#include <windows.h>
#include <tlhelp32.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TModule {
public:
    // Splits a full module path into its file name and its folder.
    explicit TModule(const std::string& path);

    const std::string& ModuleName() const { return moduleName_; }
    // The module's folder with its trailing backslash.
    const std::string& ModuleFolder() const { return moduleFolder_; }

private:
    std::string moduleName_;
    std::string moduleFolder_;
};

class TProcess {
public:
    // Opens the process with query-information and virtual-memory-read access and reads
    // its executable and modules through PSAPI (NT family). Throws std::runtime_error
    // "Bad Process ID" when the process cannot be opened.
    explicit TProcess(DWORD processId);
    // The same from a tool-help process entry (Windows 95/98/ME).
    explicit TProcess(const PROCESSENTRY32& entry);
    ~TProcess();
    TProcess(const TProcess&) = delete;
    TProcess& operator=(const TProcess&) = delete;

    // Frees the modules and enumerates them again. Without it the modules are
    // enumerated when first asked for: most callers only want the executable, and
    // reading another process's module list is slow (under Wine above all).
    void Refresh();

    HANDLE ProcessHandle() const { return processHandle_.get(); }
    DWORD ProcessID() const { return processId_; }
    // File name of the executable, empty when it cannot be read.
    const std::string& ExeName() const { return exeName_; }
    // Folder of the executable with its trailing backslash, empty when it cannot be
    // read. On the NT family this is what the system reports, which for some system
    // processes is no Win32 path (it may begin with \SystemRoot\).
    const std::string& ExeFolder() const { return exeFolder_; }

    // A 64-bit process seen from this 32-bit program under WOW64: its executable comes
    // from QueryFullProcessImageNameA (by its Sysnative name when it lies in the real
    // system folder), and its modules cannot be read, so Count() is 0.
    bool Is64Bit() const { return is64Bit_; }

    int Count() const { return static_cast<int>(modules().size()); }
    // The module at index 0 .. Count() - 1 (the first is the executable); nullptr otherwise.
    const TModule* Module(int index) const;

private:
    friend class TProcessList;
    // Takes over a process handle the list has already opened.
    TProcess(UniqueHandle handle, DWORD processId);
    TProcess(UniqueHandle handle, const PROCESSENTRY32& entry);

    void readExecutablePath();
    void setExecutablePath(const std::string& path);
    const std::vector<TModule>& modules() const;
    std::vector<TModule> modulesThroughPsapi() const;
    std::vector<TModule> modulesThroughToolHelp() const;

    UniqueHandle processHandle_;
    DWORD processId_ = 0;
    bool toolHelp_ = false;
    bool is64Bit_ = false;
    std::string exeName_;
    std::string exeFolder_;
    mutable std::optional<std::vector<TModule>> modules_;
};

class TProcessList {
public:
    // Takes the first snapshot at once; see Refresh for its errors.
    TProcessList();
    ~TProcessList();
    TProcessList(const TProcessList&) = delete;
    TProcessList& operator=(const TProcessList&) = delete;

    // Frees every process (pointers kept by a caller become invalid) and enumerates
    // again. Throws std::runtime_error "Error Loading PSAPI.DLL, ..." when the NT
    // family's library cannot be loaded; a missing enumeration function gives an
    // empty list.
    void Refresh();

    int Count() const { return static_cast<int>(processes_.size()); }
    // The process at index 0 .. Count() - 1; nullptr otherwise.
    TProcess* Item(int index) const;

private:
    void addProcessesThroughPsapi();
    void addProcessesThroughToolHelp();
    void clear();

    std::vector<std::unique_ptr<TProcess>> processes_;
};
