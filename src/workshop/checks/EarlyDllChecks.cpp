#include "workshop/CheckOperations.h"
#include "workshop/Explanations.h"
#include "workshop/checks/MachineClasses.h"
#include "workshop/checks/StockEntries.h"
#include "workshop/checks/SystemSettingChecks.h"

namespace {

constexpr const char* notifyPackages = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon\\Notify";

} // namespace

// 64-bit programs load the DLLs of the 64-bit half's value.
void checkAppInitDlls(ScanContext& scan) {
    constexpr const char* currentVersion = "Software\\Microsoft\\Windows NT\\CurrentVersion";
    const std::string key = std::string(currentVersion) + "\\Windows";
    scan.inEachView(RegistryRoot::LocalMachine, key, [&](RegistryView view) {
        const std::string dlls = scan.open(RegistryRoot::LocalMachine, key, view).textOrEmpty("AppInit_DLLs");
        if (dlls.empty())
            return;
        scan.add(withRegistryViewMark("AppInit_DLLs: " + dlls, view),
                 inRegistryView(TRegistryClass(RegistryRoot::LocalMachine, currentVersion, "Windows", "AppInit_DLLs", "",
                                               true, explanationText(Explanation::EarlyLoadedDlls)),
                                view));
    });
}

// The DLL name is tested exactly as written: a bare file name counts as missing unless
// it lies in the current folder. The 64-bit Winlogon of XP and 2003 loads the 64-bit
// half's packages, from the real system folder.
void checkWinlogonNotify(ScanContext& scan) {
    scan.inEachView(RegistryRoot::LocalMachine, notifyPackages, [&](RegistryView view) {
        const auto packages = scan.open(RegistryRoot::LocalMachine, notifyPackages, view).subkeyNames();
        scan.forEachEntry(packages, [&](const std::string& package) {
            if (isStockEntry(StockList::WinlogonNotify, package))
                return;
            const std::string dll =
                scan.open(RegistryRoot::LocalMachine, std::string(notifyPackages) + "\\" + package, view)
                    .text("DLLName")
                    .value_or("(no file)");
            scan.add(withRegistryViewMark("Winlogon Notify: " + package + " - " + dll + " " +
                                              (fileExists(fileOfHalf(dll, view)) ? "" : "(file missing)"),
                                          view),
                     inRegistryView(TRegistryClass(RegistryRoot::LocalMachine, notifyPackages, package, "", "", false,
                                                   explanationText(Explanation::EarlyLoadedDlls)),
                                    view));
        });
    });
}

// Explorer of 64-bit Windows is a 64-bit program: it loads the 64-bit half's objects.
void checkShellServiceObjects(ScanContext& scan) {
    constexpr const char* currentVersion = "Software\\Microsoft\\Windows\\CurrentVersion";
    constexpr const char* section = "ShellServiceObjectDelayLoad";
    const std::string key = std::string(currentVersion) + "\\" + section;
    scan.inEachView(RegistryRoot::LocalMachine, key, [&](RegistryView view) {
        const RegistryReader objects = scan.open(RegistryRoot::LocalMachine, key, view);
        scan.forEachEntry(objects.valueNames(), [&](const std::string& name) {
            const std::string clsid = objects.text(name).value_or("(no name)");
            scan.add(withRegistryViewMark("ShellServiceObjectDelayLoad: " + name + " - " + clsid + " - " +
                                              machineClassServerFile(scan, clsid, view),
                                          view),
                     inRegistryView(TRegistryClass(RegistryRoot::LocalMachine, currentVersion, section, name, "", false,
                                                   explanationText(Explanation::ShellServiceObjects)),
                                    view));
        });
    });
}

void checkSharedTaskScheduler(ScanContext& scan) {
    constexpr const char* explorer = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer";
    constexpr const char* section = "SharedTaskScheduler";
    const std::string key = std::string(explorer) + "\\" + section;
    scan.inEachView(RegistryRoot::LocalMachine, key, [&](RegistryView view) {
        const RegistryReader tasks = scan.open(RegistryRoot::LocalMachine, key, view);
        scan.forEachEntry(tasks.valueNames(), [&](const std::string& clsid) {
            scan.add(withRegistryViewMark("SharedTaskScheduler: " + tasks.text(clsid).value_or("(no name)") + " - " +
                                              clsid + " - " + machineClassServerFile(scan, clsid, view),
                                          view),
                     inRegistryView(TRegistryClass(RegistryRoot::LocalMachine, explorer, section, clsid, "", false,
                                                   explanationText(Explanation::SharedTaskScheduler)),
                                    view));
        });
    });
}
