#include "winsock/MachineRegistry.h"

#include "components/SystemError.h"

#include <windows.h>

#include <stdexcept>
#include <vector>

namespace {

class OpenKey {
public:
    OpenKey(const std::string& key, REGSAM access) {
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, access, &handle_) != ERROR_SUCCESS)
            handle_ = nullptr;
    }
    ~OpenKey() {
        if (handle_)
            RegCloseKey(handle_);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    HKEY get() const { return handle_; }

private:
    HKEY handle_ = nullptr;
};

} // namespace

std::string readMachineText(const std::string& key, const std::string& name) {
    const OpenKey opened(key, KEY_QUERY_VALUE);
    if (!opened.get())
        return {};
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(opened.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return {};
    std::vector<char> data(size + 1, '\0');
    if (RegQueryValueExA(opened.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
        ERROR_SUCCESS)
        return {};
    return std::string(data.data());  // up to the first terminating zero
}

bool machineValueExists(const std::string& key, const std::string& name) {
    const OpenKey opened(key, KEY_QUERY_VALUE);
    return opened.get() && RegQueryValueExA(opened.get(), name.c_str(), nullptr, nullptr, nullptr, nullptr) ==
                               ERROR_SUCCESS;
}

void writeMachineText(const std::string& key, const std::string& name, const std::string& text) {
    HKEY created = nullptr;
    LONG result = RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &created,
                                  nullptr);
    if (result == ERROR_SUCCESS) {
        result = RegSetValueExA(created, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                static_cast<DWORD>(text.size() + 1));
        RegCloseKey(created);
    }
    if (result != ERROR_SUCCESS)
        throw std::runtime_error("Failed to set data for '" + name + "' of HKEY_LOCAL_MACHINE\\" + key + ": " +
                                 systemErrorMessage(static_cast<DWORD>(result)));
}
