#include "system/FileOperations.h"

#include "system/AccessGrants.h"
#include "system/CommandLines.h"
#include "system/FileSystemState.h"
#include "system/PathText.h"
#include "system/ProcessOperations.h"
#include "system/ShellFileOperation.h"
#include "system/SystemTools.h"
#include "ui/MessageLoop.h"

#include <windows.h>
#include <shellapi.h>

using namespace sysops;

namespace {

constexpr DWORD explorerPauseMs = 2000;

bool deleteFileOnce(const std::string& path) {
    if (!DeleteFileA(path.c_str()))
        runIfBuilt(deleteFileCommandLine(path));
    return !fileExists(path);
}

} // namespace

bool MoveFolderTo(const std::string& source, const std::string& target) {
    // Callers count on missing destination folders being created, which not every
    // shell does for a move (Wine's refuses); creating them first serves all means.
    const std::string targetFolder = FolderPart(target);
    if (!targetFolder.empty())
        createFolderWithParents(targetFolder);
    if (shellMove(source, target))
        return true;
    runIfBuilt(moveCommandLine(source, target));
    return !folderExists(source);
}

bool MoveFileForced(const std::string& source, const std::string& target) {
    if (!fileExists(source))
        return true;
    MoveFolderTo(source, target);
    if (fileExists(source))
        MoveFileA(source.c_str(), target.c_str());
    if (fileExists(source))
        runIfBuilt(moveCommandLine(source, target));
    if (fileExists(source) && CopyFileA(source.c_str(), target.c_str(), FALSE))
        DeleteFileA(source.c_str());
    return !fileExists(source) && fileExists(target);
}

bool DeleteFolderForced(const std::string& path) {
    if (!folderExists(path))
        return true;
    GrantFullAccess(path);
    // The parent folder, or the folder itself when the path ends with a backslash; a
    // path without any backslash has no folder part to grant.
    const std::string parent = withoutLastCharacter(FolderPart(path));
    if (!parent.empty())
        GrantFullAccess(parent);
    ui::ProcessMessages();
    if (!shellDelete(path))
        RemoveDirectoryA(path.c_str());
    if (folderExists(path))
        runIfBuilt(removeFolderCommandLine(path));
    return !folderExists(path);
}

bool DeleteFileForced(const std::string& path) {
    if (!fileExists(path))
        return true;
    if (deleteFileOnce(path))
        return true;
    // Explorer may hold the file; stop it for a second try.
    const bool explorerStopped = TerminateProcessByPath(SystemToolPath("Explorer.exe"));
    Sleep(explorerPauseMs);
    const bool deleted = deleteFileOnce(path);
    Sleep(explorerPauseMs);
    // Explorer is never left stopped. It is started only when it was stopped here: on a
    // running shell, Explorer started again opens a stray folder window.
    if (explorerStopped)
        ShellExecuteA(nullptr, "open", SystemToolPath("Explorer.exe").c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return deleted;
}
