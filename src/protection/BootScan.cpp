#include "protection/BootScan.h"

#include "system/PathText.h"

#include <windows.h>

namespace {

constexpr const char* winlogonKey = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
constexpr const char* defaultShell = "explorer.exe";
constexpr const char* bootScanSwitch = "/scanboot";

class WinlogonKey {
public:
    WinlogonKey() : opened_(RegOpenKeyExA(HKEY_LOCAL_MACHINE, winlogonKey, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key_) ==
                            ERROR_SUCCESS) {}
    ~WinlogonKey() {
        if (opened_)
            RegCloseKey(key_);
    }
    WinlogonKey(const WinlogonKey&) = delete;
    WinlogonKey& operator=(const WinlogonKey&) = delete;

    bool opened() const { return opened_; }

    std::string read(const char* name, const std::string& fallback) const {
        DWORD type = 0;
        DWORD size = 0;
        if (RegQueryValueExA(key_, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
            (type != REG_SZ && type != REG_EXPAND_SZ))
            return fallback;
        std::string text(size, '\0');
        if (RegQueryValueExA(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS)
            return fallback;
        text.resize(size);
        while (!text.empty() && text.back() == '\0')
            text.pop_back();
        return text;
    }
    void write(const char* name, const std::string& text) const {
        RegSetValueExA(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1));
    }
    void remove(const char* name) const { RegDeleteValueA(key_, name); }

private:
    HKEY key_ = nullptr;
    bool opened_;
};

bool holdsBootScanSwitch(const std::string& text) { return upperAscii(text).find("/SCANBOOT") != std::string::npos; }

std::string runningExecutable() {
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, length);
}

} // namespace

void ScheduleBootScan() {
    const WinlogonKey key;
    if (!key.opened())
        return;
    const std::string shell = key.read("Shell", defaultShell);
    // Scheduled twice before the next logon, the shell is already this program: the
    // saved shell must stay, or the replacement would outlive the boot-time scan.
    if (!holdsBootScanSwitch(shell))
        key.write("oldShell", shell);
    key.write("Shell", "\"" + runningExecutable() + "\" " + bootScanSwitch);
}

bool UndoBootScanShell(const std::string& commandLine) {
    if (!holdsBootScanSwitch(commandLine))
        return false;
    const WinlogonKey key;
    if (key.opened()) {
        const std::string oldShell = key.read("oldShell", defaultShell);
        key.remove("oldShell");
        key.write("Shell", oldShell);
    }
    return true;
}
