#pragma once
// The folder "LiveUpdate.exe" downloads a setup program into, made fresh for each
// download inside the temporary folder:
// - under a name nobody can guess ("Varnholt-update-" and 16 random hexadecimal digits),
//   created by this process: a folder that is there already is never used, so nothing
//   can have been planted in it, and it holds nothing but the setup program (no DLL
//   beside it loads into the setup);
// - on the NT family open to the owner of this process's objects and the Administrators
//   alone (PrivateSecurity);
// - held open without delete sharing while the object lives, so that nobody renames it
//   and puts a folder of his own under its name.
#include <string>

#include "components/WinHandle.h"
#include "update/PrivateSecurity.h"

// The setup program's name inside the folder.
inline constexpr const char* setupFileName = "Varnholt-setup.exe";

class UpdateFolder {
public:
    // Makes the folder inside `temporaryFolder` (with a trailing backslash).
    explicit UpdateFolder(const std::string& temporaryFolder);
    // Removes the setup program and the folder. A setup program that still runs keeps
    // both; SweepStaleUpdateFolders removes them at a later start.
    ~UpdateFolder();
    UpdateFolder(const UpdateFolder&) = delete;
    UpdateFolder& operator=(const UpdateFolder&) = delete;

    // False when no folder could be made; nothing may be downloaded then.
    bool valid() const { return !path_.empty(); }
    // The folder with a trailing backslash.
    const std::string& path() const { return path_; }
    std::string setupProgramPath() const { return path_ + setupFileName; }
    // The folder's protection, for the files made inside; nullptr on the 95 family.
    SECURITY_ATTRIBUTES* security() { return security_.attributes(); }

private:
    void remove();

    PrivateSecurity security_;
    std::string path_;
    UniqueHandle held_;
};

// Removes what earlier updates left in `temporaryFolder`: folders of the update folder's
// name pattern alone (never one reached through a link), and inside them the setup
// program alone; a folder that still holds anything else stays.
void SweepStaleUpdateFolders(const std::string& temporaryFolder);

// The user's temporary folder with a trailing backslash; empty when the system names none.
std::string TemporaryFolder();
