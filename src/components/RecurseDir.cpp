#include "components/RecurseDir.h"

#include <windows.h>

#include <cstring>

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
        folder = realSystemPath(folder);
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
