#include <stdexcept>

#include "components/RecurseDir.h"
#include "workshop/CheckOperations.h"
#include "workshop/Explanations.h"
#include "workshop/checks/SystemSettingChecks.h"

namespace {

constexpr const char* currentVersion = "Software\\Microsoft\\Windows\\CurrentVersion";
constexpr const char* explorerPolicies = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
constexpr const char* winlogon = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";

// A key whose values start programs: the finding names KeyPath and Section, the line
// starts with the prefix.
struct AutostartKey {
    RegistryRoot root;
    const char* keyPath;
    const char* section;
    const char* prefix;
};

constexpr AutostartKey autostartKeys[] = {
    {RegistryRoot::LocalMachine, currentVersion, "Run", "HKLM\\...\\Run: ["},
    {RegistryRoot::LocalMachine, currentVersion, "RunOnce", "HKLM\\...\\RunOnce: ["},
    {RegistryRoot::LocalMachine, currentVersion, "RunOnceEx", "HKLM\\...\\RunOnceEx: ["},
    {RegistryRoot::LocalMachine, currentVersion, "RunServicesOnce", "HKLM\\...\\RunServicesOnce: ["},
    {RegistryRoot::LocalMachine, currentVersion, "RunServices", "HKLM\\...\\RunServices: ["},
    {RegistryRoot::LocalMachine, explorerPolicies, "Run", "HKLM\\...\\Explorer\\Run: ["},
    {RegistryRoot::LocalMachine, winlogon, "Userinit", "HKLM\\...\\Winlogon\\Userinit: ["},
    {RegistryRoot::CurrentUser, currentVersion, "Run", "HKCU\\...\\Run: ["},
    {RegistryRoot::CurrentUser, currentVersion, "RunOnce", "HKCU\\...\\RunOnce: ["},
    {RegistryRoot::CurrentUser, currentVersion, "RunServicesOnce", "HKCU\\...\\RunServicesOnce: ["},
    {RegistryRoot::CurrentUser, currentVersion, "RunServices", "HKCU\\...\\RunServices: ["},
    {RegistryRoot::CurrentUser, explorerPolicies, "Run", "HKCU\\...\\Explorer\\Run: ["},
};

// Only text values start anything. Other values (the DWORD "Flags" of RunOnceEx, for
// one) are passed over: reading them as text would end the whole scan on systems that
// have them. A line of the 64-bit half ends with its mark; its program, a 64-bit one,
// is looked for in the real system folder where the value names the system folder.
void listAutostartKey(ScanContext& scan, const AutostartKey& place, const std::string& keyPath, RegistryView view) {
    const RegistryReader key = scan.open(place.root, keyPath, view);
    for (const std::string& name : key.valueNames()) {
        std::optional<std::string> data;
        try {
            data = key.text(name);
        } catch (const std::runtime_error&) {
            continue;
        }
        if (!data)
            continue;
        const std::string file = fileOfHalf(
            CommandFile(*data, [view](const std::string& path) { return fileExists(fileOfHalf(path, view)); }), view);
        scan.add(withRegistryViewMark(place.prefix + name + "] " + *data + (fileExists(file) ? fileSizeSuffix(file) : ""),
                                      view),
                 inRegistryView(TRegistryClass(place.root, place.keyPath, place.section, name, "", false,
                                               explanationText(Explanation::Autostart)),
                                view));
    }
}

void listStartupShortcuts(ScanContext& scan, const std::string& folder, const std::string& linePrefix) {
    if (folder.empty())
        return;  // a profile without that folder; the walk would list the drive's root
    TRecurseDir walker;
    walker.Directory = folder;
    walker.Mask = "*.lnk";
    walker.RecurseSubDirs = false;
    // A shortcut the shell cannot load is listed as such: it is still a file in the
    // Startup folder that the user may want removed.
    walker.OnFileFound = [&](const std::string& shortcut) {
        const std::string name = shortcut.substr(shortcut.find_last_of('\\') + 1);
        std::string target;
        try {
            target = ShortcutTarget(shortcut);
        } catch (const std::exception&) {
            scan.add(linePrefix + name + " = (the shortcut could not be read)",
                     TFileClass(shortcut, true, "", "", explanationText(Explanation::Autostart)));
            return;
        }
        scan.add(linePrefix + name + " = " + target + fileSizeSuffix(target),
                 TFileClass(shortcut, true, "", "", explanationText(Explanation::Autostart)));
    };
    walker.Execute();
}

} // namespace

void checkAutostartKeys(ScanContext& scan) {
    for (const AutostartKey& place : autostartKeys) {
        const std::string keyPath = std::string(place.keyPath) + "\\" + place.section;
        scan.inEachView(place.root, keyPath, [&](RegistryView view) { listAutostartKey(scan, place, keyPath, view); });
    }
}

void checkStartupFolders(ScanContext& scan) {
    listStartupShortcuts(scan, scan.sources().userStartupFolder, "Local user startup: ");
    listStartupShortcuts(scan, scan.sources().commonStartupFolder, "Global startup: ");
}
