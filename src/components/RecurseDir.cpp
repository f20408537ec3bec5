#include "components/RecurseDir.h"

#include <windows.h>

#include <cstring>

#include "components/AsciiCase.h"
#include "components/Wow64.h"

namespace {

class FindHandle {
public:
    explicit FindHandle(HANDLE handle) : handle_(handle) {}
    ~FindHandle() {
        if (handle_ != INVALID_HANDLE_VALUE)
            FindClose(handle_);
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

bool isDotEntry(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

std::string folderOf(UINT (WINAPI *query)(LPSTR, UINT)) {
    char path[MAX_PATH] = {};
    const UINT length = query(path, MAX_PATH);
    std::string folder(path, length < MAX_PATH ? length : 0);
    if (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    return folder;
}

struct SystemFolderNames {
    std::string upperSystem;  // as the program sees it: "C:\WINDOWS\SYSTEM32"
    std::string sysnative;    // the real one's name; empty where there is none
};

SystemFolderNames systemFolderNames() {
    SystemFolderNames names{upperAscii(folderOf(GetSystemDirectoryA)), {}};
    const std::string sysnative = folderOf(GetWindowsDirectoryA) + "\\Sysnative";
    // Sysnative lists no attributes of its own everywhere; a file in it does.
    if (runsUnderWow64() && !names.upperSystem.empty() &&
        GetFileAttributesA((sysnative + "\\kernel32.dll").c_str()) != INVALID_FILE_ATTRIBUTES)
        names.sysnative = sysnative;
    return names;
}

// The folder by its Sysnative name when it is the system folder or lies below it.
std::string realFolder(const std::string& folder) {
    static const SystemFolderNames names = systemFolderNames();
    if (names.sysnative.empty() || folder.size() < names.upperSystem.size() ||
        upperAscii(folder.substr(0, names.upperSystem.size())) != names.upperSystem ||
        (folder.size() > names.upperSystem.size() && folder[names.upperSystem.size()] != '\\'))
        return folder;
    return names.sysnative + folder.substr(names.upperSystem.size());
}

} // namespace

bool TRecurseDir::Execute() {
    walk(Directory);
    if (OnEnd)
        OnEnd();
    return !Stopped;
}

void TRecurseDir::walk(std::string folder) {
    if (Stopped)
        return;
    if (RealSystemFolder)
        folder = realFolder(folder);
    if (OnDirFound)
        OnDirFound(folder);
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';

    // FindFirstFileA reports hidden, system and read-only entries as well.
    WIN32_FIND_DATAA entry{};
    const FindHandle find(FindFirstFileA((folder + Mask).c_str(), &entry));
    if (!find.valid())
        return;
    do {
        if (Stopped)
            break;
        const std::string path = folder + entry.cFileName;
        // The enumeration gives the attributes that asking for them again would; under
        // Wine each such question is a round trip to the server.
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            if (RecurseSubDirs) {
                if (!isDotEntry(entry.cFileName))
                    walk(path);
            } else if (OnDirFound) {
                OnDirFound(path);
            }
        } else if (OnFileFound) {
            OnFileFound(path);
        }
    } while (FindNextFileA(find.get(), &entry));
}
