#pragma once
// The Winlogon values the boot-time scan changes, kept aside while a test runs; read
// and written in the half of the key Winlogon reads, as the program does.
#include "components/RegistryKey.h"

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
        return RegistryKey::open(HKEY_LOCAL_MACHINE, key, KEY_QUERY_VALUE, RegistryView::Bits64).readText(name);
    }
    static void write(const char* name, const std::optional<std::string>& data) {
        const RegistryKey winlogon = RegistryKey::create(HKEY_LOCAL_MACHINE, key, KEY_SET_VALUE, RegistryView::Bits64);
        if (data)
            winlogon.writeText(name, *data);
        else
            winlogon.deleteValue(name);
    }

private:
    std::optional<std::string> shell_;
    std::optional<std::string> oldShell_;
};

} // namespace testsupport
