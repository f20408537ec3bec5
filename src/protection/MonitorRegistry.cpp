#include "protection/MonitorRegistry.h"

#include "protection/MonitorFlag.h"

#include <windows.h>

#include <optional>
#include <string>

namespace {

class MonitorKey {
public:
    MonitorKey() {
        if (RegCreateKeyExA(HKEY_CURRENT_USER, monitorKeyPath, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                            nullptr, &key_, nullptr) != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~MonitorKey() {
        if (key_)
            RegCloseKey(key_);
    }
    MonitorKey(const MonitorKey&) = delete;
    MonitorKey& operator=(const MonitorKey&) = delete;

    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

std::optional<std::string> readString(HKEY key, const char* valueName) {
    DWORD type = 0;
    char data[64] = {};
    DWORD size = sizeof data - 1;
    if (RegQueryValueExA(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::nullopt;
    return std::string(data);
}

} // namespace

void writeMonitorFlag(const char* valueName, bool value) {
    const MonitorKey key;
    if (!key.get())
        return;
    const std::string text = monitorFlagText(value);
    RegSetValueExA(key.get(), valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
}

bool readMonitorFlag(const char* valueName, bool defaultValue) {
    const MonitorKey key;
    if (!key.get())
        return defaultValue;
    return monitorFlagFromText(readString(key.get(), valueName), defaultValue);
}

void SetBlockAllProcesses(bool flag) { writeMonitorFlag(blockAllProcessesValue, flag); }
