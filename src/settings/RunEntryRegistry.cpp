#include "settings/RunEntryRegistry.h"

#include "settings/RunEntry.h"

#include <windows.h>

#include <string>

namespace {

class RunKey {
public:
    RunKey() {
        if (RegCreateKeyExA(HKEY_CURRENT_USER, runKeyPath, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr,
                            &key_, nullptr) != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~RunKey() {
        if (key_)
            RegCloseKey(key_);
    }
    RunKey(const RunKey&) = delete;
    RunKey& operator=(const RunKey&) = delete;

    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

std::string runningExecutablePath() {
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, length);
}

} // namespace

void createRunEntry() {
    RunKey key;
    if (!key.get() || RegQueryValueExA(key.get(), runValueName, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS)
        return;
    const std::string data = runEntryData(runningExecutablePath());
    RegSetValueExA(key.get(), runValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                   static_cast<DWORD>(data.size() + 1));
}

void removeRunEntry() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, runKeyPath, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    RegDeleteValueA(key, runValueName);
    RegCloseKey(key);
}
