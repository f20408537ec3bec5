#pragma once
// Where this 32-bit program runs: on 64-bit Windows it runs under WOW64, which shows it
// only the 32-bit half of the machine (HKLM\Software and HKCR through Wow6432Node,
// System32 through SysWOW64) unless it asks for the other half.
//
// The functions involved came with XP SP2 and XP 64-bit; they are found at run time, so
// the programs still load on Windows 95 to XP. Where they are missing there is no WOW64.
#include <windows.h>

#include <string>

// True when this process is a 32-bit process on 64-bit Windows. Decided once.
bool runsUnderWow64();

// True when this program runs under WOW64 and the process (opened with query rights)
// is a 64-bit one, whose modules a 32-bit program cannot read.
bool is64BitProcess(HANDLE process);

// A path in the system folder or below it ("C:\WINDOWS\system32\drivers\x.sys") by
// its Sysnative name under WOW64, which names the real system folder's file on every
// thread; any other path, and every path where there is no Sysnative (32-bit Windows,
// XP 64-bit), comes back unchanged. Letter case of the system folder is ignored.
std::string realSystemPath(const std::string& path);

// The other way: the name by which Windows itself (and every 64-bit program) knows the
// file this program reaches by `path`. Under WOW64 the system folder this program sees
// is SysWOW64 (but for the folders Windows leaves alone, such as drivers\etc), and
// Sysnative is System32; the file system is asked (GetFinalPathNameByHandle, Vista and
// later, found at run time). Used with the redirection off. The path comes back
// unchanged where there is no WOW64, the file cannot be opened or the system does not
// say.
std::string unredirectedPath(const std::string& path);

// Turns the file-system redirection of the calling thread off for its lifetime, so that
// System32 is the real one, and back on when it ends. Changes nothing where there is no
// redirection. The switch belongs to the thread: owned on the thread that made it.
class FileSystemRedirectionOff {
public:
    FileSystemRedirectionOff();
    ~FileSystemRedirectionOff();
    FileSystemRedirectionOff(const FileSystemRedirectionOff&) = delete;
    FileSystemRedirectionOff& operator=(const FileSystemRedirectionOff&) = delete;

    // Whether the redirection was on and is now off.
    bool active() const { return active_; }

private:
    PVOID previous_ = nullptr;
    bool active_ = false;
};
