#pragma once
// The Winlogon values the boot-time scan changes, kept aside while a test runs.
#include <windows.h>

#include <optional>
#include <string>

namespace testsupport {

class WinlogonShell {
public:
    static constexpr const char* key = "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
    WinlogonShell() : shell_(read("Shell")), oldShell_(read("oldShell")) {}
    ~WinlogonShell() {
        write("Shell", shell_);
        write("oldShell", oldShell_);
    }
    static std::optional<std::string> read(const char* name) {
        HKEY winlogon;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_QUERY_VALUE, &winlogon) != ERROR_SUCCESS)
            return std::nullopt;
        char data[512] = {};
        DWORD size = sizeof data - 1;
        const bool found =
            RegQueryValueExA(winlogon, name, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size) == ERROR_SUCCESS;
        RegCloseKey(winlogon);
        return found ? std::optional<std::string>(data) : std::nullopt;
    }
    static void write(const char* name, const std::optional<std::string>& data) {
        HKEY winlogon;
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &winlogon, nullptr) !=
            ERROR_SUCCESS)
            return;
        if (data)
            RegSetValueExA(winlogon, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data->c_str()),
                           static_cast<DWORD>(data->size() + 1));
        else
            RegDeleteValueA(winlogon, name);
        RegCloseKey(winlogon);
    }

private:
    std::optional<std::string> shell_;
    std::optional<std::string> oldShell_;
};

} // namespace testsupport
