#include "system/AccessGrants.h"

#include "components/SpecialFolder.h"
#include "system/CommandLines.h"
#include "system/FileSystemState.h"
#include "system/PathText.h"

#include <windows.h>
#include <shlobj.h>

using sysops::runIfBuilt;

namespace {

void forEachFixedDriveRoot(void (*apply)(const std::string&)) {
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
        const std::string root = std::string(1, letter) + ":\\";
        if (GetDriveTypeA(root.c_str()) == DRIVE_FIXED)
            apply(root);
    }
}

} // namespace

std::string ProfileUserName() {
    const std::string desktop = specialFolderPath(CSIDL_DESKTOP);
    if (desktop.empty())
        return {};
    return profileNameFromDesktopFolder(desktop);
}

void GrantFullAccess(const std::string& path) {
    runIfBuilt(grantFullAccessCommandLine(path, ProfileUserName()));
}

void GrantVolumeInfoAccess(const std::string& driveRoot) {
    runIfBuilt(grantVolumeInfoCommandLine(driveRoot, ProfileUserName()));
}

void RevokeVolumeInfoAccess(const std::string& driveRoot) {
    runIfBuilt(revokeVolumeInfoCommandLine(driveRoot, ProfileUserName()));
}

void GrantVolumeInfoAccessAllDrives() {
    forEachFixedDriveRoot(GrantVolumeInfoAccess);
}

void RevokeVolumeInfoAccessAllDrives() {
    forEachFixedDriveRoot(RevokeVolumeInfoAccess);
}

void GrantRegistryKeyAccess(const std::string& shortRootKeyPath) {
    runIfBuilt(grantRegistryKeyCommandLine(shortRootKeyPath, ProfileUserName()));
}
