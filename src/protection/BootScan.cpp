#include "protection/BootScan.h"

#include "components/ProgramFolder.h"
#include "components/RegistryKey.h"
#include "system/PathText.h"

#include <windows.h>

namespace {

constexpr const char* winlogonKey = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
constexpr const char* defaultShell = "explorer.exe";
constexpr const char* bootScanSwitch = "/scanboot";

// Winlogon of 64-bit Windows is a 64-bit program: it starts the shell its half of the
// key names, not the one this 32-bit program sees. On 32-bit Windows that view is the
// one half there is.
constexpr RegistryView winlogonsHalf = RegistryView::Bits64;

RegistryKey openWinlogon() {
    return RegistryKey::open(HKEY_LOCAL_MACHINE, winlogonKey, KEY_QUERY_VALUE | KEY_SET_VALUE, winlogonsHalf);
}

bool holdsBootScanSwitch(const std::string& text) { return upperAscii(text).find("/SCANBOOT") != std::string::npos; }

} // namespace

void ScheduleBootScan() {
    const RegistryKey key = openWinlogon();
    if (!key.isOpen())
        return;
    const std::string shell = key.readText("Shell").value_or(defaultShell);
    // Scheduled twice before the next logon, the shell is already this program: the
    // saved shell must stay, or the replacement would outlive the boot-time scan.
    if (!holdsBootScanSwitch(shell))
        key.writeText("oldShell", shell);
    key.writeText("Shell", "\"" + RunningExecutablePath() + "\" " + bootScanSwitch);
}

bool UndoBootScanShell(const std::string& commandLine) {
    if (!holdsBootScanSwitch(commandLine))
        return false;
    const RegistryKey key = openWinlogon();
    if (key.isOpen()) {
        const std::string oldShell = key.readText("oldShell").value_or(defaultShell);
        key.deleteValue("oldShell");
        key.writeText("Shell", oldShell);
    }
    return true;
}
