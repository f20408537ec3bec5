#pragma once
// Where the Advanced Workshop's checks and repairs read and write the system: the
// registry roots and the folders. A normal run uses the computer's own; tests hand in
// keys and folders of their own, since the checks read fixed system locations.
#include <windows.h>

#include <string>
#include <vector>

#include "components/RegistryKey.h"

#include "system/RegistryPathText.h"

struct SystemSources {
    HKEY currentUser = HKEY_CURRENT_USER;
    HKEY localMachine = HKEY_LOCAL_MACHINE;
    HKEY classesRoot = HKEY_CLASSES_ROOT;
    // The same three as registry paths, for what names keys as text (the registry
    // editor's exports and imports of the repair's backups).
    std::string currentUserPath = "HKEY_CURRENT_USER";
    std::string localMachinePath = "HKEY_LOCAL_MACHINE";
    std::string classesRootPath = "HKEY_CLASSES_ROOT";
    // Without a trailing backslash ("C:\WINDOWS"): the INI files with bare names, the
    // browser reset file, %SystemRoot% in service paths.
    std::string windowsFolder;
    // The system folder, without a trailing backslash ("C:\WINDOWS\system32").
    std::string systemFolder;
    // The current user's and the all-users Startup folders, without a trailing backslash.
    std::string userStartupFolder;
    std::string commonStartupFolder;

    // The real key a finding's root stands for: current user, local machine or classes
    // root as above; any other root is the system's own.
    HKEY key(RegistryRoot root) const;
    // The halves of the registry a check reads of a key (registryViewsOf): under WOW64
    // the 64-bit one too for a key Windows redirects and the halves do not share, when
    // the root is the system's own (a test's key in its place is one key in both halves).
    std::vector<RegistryView> views(RegistryRoot root, const std::string& subkey) const;
    // The registry path of a key below a finding's root ("HKEY_LOCAL_MACHINE\Software").
    std::string keyPath(RegistryRoot root, const std::string& subkey) const;
    // The INI file a finding names: a bare name is the file in the Windows folder.
    std::string iniFilePath(const std::string& fileName) const;
};

// The computer's own registry roots and folders.
SystemSources thisComputersSources();
