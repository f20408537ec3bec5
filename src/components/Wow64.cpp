#include "components/Wow64.h"

#include "components/AsciiCase.h"
#include "components/SpecialFolder.h"

namespace {

using IsWow64ProcessFunction = BOOL(WINAPI*)(HANDLE, PBOOL);
using DisableRedirectionFunction = BOOL(WINAPI*)(PVOID*);
using RevertRedirectionFunction = BOOL(WINAPI*)(PVOID);

template <class Function>
Function kernelFunction(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), name)));
}

IsWow64ProcessFunction isWow64Process() {
    static const auto function = kernelFunction<IsWow64ProcessFunction>("IsWow64Process");
    return function;
}

bool askWow64() {
    BOOL wow64 = FALSE;
    return isWow64Process() && isWow64Process()(GetCurrentProcess(), &wow64) && wow64;
}

struct SystemFolderNames {
    std::string upperSystem;  // as the program sees it: "C:\WINDOWS\SYSTEM32"
    std::string sysnative;    // the real one's name; empty where there is none
};

SystemFolderNames systemFolderNames() {
    SystemFolderNames names{upperAscii(systemFolderPath()), {}};
    const std::string sysnative = windowsFolderPath() + "\\Sysnative";
    // Sysnative lists no attributes of its own everywhere; a file in it does.
    if (runsUnderWow64() && !names.upperSystem.empty() &&
        GetFileAttributesA((sysnative + "\\kernel32.dll").c_str()) != INVALID_FILE_ATTRIBUTES)
        names.sysnative = sysnative;
    return names;
}

} // namespace

std::string realSystemPath(const std::string& path) {
    static const SystemFolderNames names = systemFolderNames();
    const std::size_t length = names.upperSystem.size();
    if (names.sysnative.empty() || path.size() < length || upperAscii(path.substr(0, length)) != names.upperSystem ||
        (path.size() > length && path[length] != '\\'))
        return path;
    return names.sysnative + path.substr(length);
}

std::string unredirectedPath(const std::string& path) {
    using FinalPathFunction = DWORD(WINAPI*)(HANDLE, LPSTR, DWORD, DWORD);
    static const auto finalPath = kernelFunction<FinalPathFunction>("GetFinalPathNameByHandleA");
    if (!runsUnderWow64() || finalPath == nullptr)
        return path;
    const HANDLE file = CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return path;
    char name[MAX_PATH + 8] = {};
    const DWORD length = finalPath(file, name, sizeof name, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    CloseHandle(file);
    if (length == 0 || length >= sizeof name)
        return path;
    // "\\?\C:\..." for a drive letter; any other form (a share) is not named here.
    const std::string named(name, length);
    const std::string prefix = "\\\\?\\";
    return named.rfind(prefix, 0) == 0 && named.size() > prefix.size() + 1 && named[prefix.size() + 1] == ':'
               ? named.substr(prefix.size())
               : path;
}

bool runsUnderWow64() {
    static const bool wow64 = askWow64();
    return wow64;
}

bool is64BitProcess(HANDLE process) {
    // A process whose question fails is taken for one of this program's half.
    BOOL wow64 = TRUE;
    return runsUnderWow64() && isWow64Process()(process, &wow64) && !wow64;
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
