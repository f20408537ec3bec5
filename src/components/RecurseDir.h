#pragma once
// Walks a folder tree depth first and reports every entry through events while the
// enumeration of its folder is open; it keeps no list of entries.
#include <functional>
#include <string>

class TRecurseDir {
public:
    using DirFoundEvent = std::function<void(const std::string& dirName)>;
    using FileFoundEvent = std::function<void(const std::string& fileName)>;
    using EndEvent = std::function<void()>;

    std::string Directory;
    // Passed to the enumeration, so it filters files and sub-folders alike: a
    // sub-folder whose name does not match is neither entered nor reported.
    std::string Mask = "*.*";
    bool RecurseSubDirs = true;
    // A folder was reached. Without RecurseSubDirs every sub-folder entry is reported
    // here instead of being entered, "." and ".." included.
    DirFoundEvent OnDirFound;
    // A file was reached; the argument is its full path.
    FileFoundEvent OnFileFound;
    // The walk started by Execute is over. It fires inside Execute, so a handler may
    // start the next walk, which then runs nested in the first.
    EndEvent OnEnd;
    // Ends the walk at the next entry. The walker never clears it; its owner does.
    bool Stopped = false;
    // Under WOW64 the system folder a 32-bit program enumerates is SysWOW64's, which a
    // walk also reaches by its own name: walked as it is, SysWOW64's files would come
    // twice and the real system folder's never. With this set, the system folder (and
    // a Directory below it) is walked by its Sysnative name, whose paths every thread
    // of the program reaches without switching its redirection off. Where there is no
    // Sysnative (XP 64-bit) the walk is as before.
    bool RealSystemFolder = false;

    // Walks Directory, then fires OnEnd; true when the walk was not stopped. A folder
    // that cannot be enumerated is skipped; an exception from a handler leaves Execute.
    bool Execute();

private:
    void walk(std::string folder);
};
