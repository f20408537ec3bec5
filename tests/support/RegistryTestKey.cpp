#include "support/RegistryTestKey.h"

#include <shlwapi.h>

#include <atomic>
#include <stdexcept>

namespace testsupport {
namespace {

class CreatedKey {
public:
    CreatedKey(HKEY parent, const std::string& subkey) {
        if (RegCreateKeyExA(parent, subkey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr) !=
            ERROR_SUCCESS)
            throw std::runtime_error("cannot create test key " + subkey);
    }
    ~CreatedKey() { RegCloseKey(key_); }
    CreatedKey(const CreatedKey&) = delete;
    CreatedKey& operator=(const CreatedKey&) = delete;
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

std::optional<std::string> rawValue(HKEY key, const std::string& name, DWORD wantedType) {
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != wantedType)
        return std::nullopt;
    std::string data(size, '\0');
    if (RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    data.resize(size);
    return data;
}

} // namespace

RegistryTestKey::RegistryTestKey(const std::string& component) {
    static std::atomic<unsigned> counter{0};
    subkey_ = "Software\\VarnholtTests\\" + component + "\\" + std::to_string(GetCurrentProcessId()) + "-" +
              std::to_string(GetTickCount()) + "-" + std::to_string(counter++);
    if (RegCreateKeyExA(HKEY_CURRENT_USER, subkey_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_,
                        nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("cannot create test key " + subkey_);
}

RegistryTestKey::~RegistryTestKey() {
    RegCloseKey(key_);
    SHDeleteKeyA(HKEY_CURRENT_USER, subkey_.c_str());
}

std::string RegistryTestKey::path() const {
    return "HKEY_CURRENT_USER\\" + subkey_;
}

void RegistryTestKey::setValue(const std::string& below, const std::string& name, DWORD type, const void* data,
                               DWORD size) const {
    const CreatedKey target(key_, below);
    if (RegSetValueExA(target.get(), name.c_str(), 0, type, static_cast<const BYTE*>(data), size) != ERROR_SUCCESS)
        throw std::runtime_error("cannot write test value " + name);
}

void RegistryTestKey::setString(const std::string& name, const std::string& value, const std::string& below) const {
    setValue(below, name, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1));
}

void RegistryTestKey::setDword(const std::string& name, DWORD value, const std::string& below) const {
    setValue(below, name, REG_DWORD, &value, sizeof value);
}

std::optional<std::string> RegistryTestKey::string(const std::string& name) const {
    auto data = rawValue(key_, name, REG_SZ);
    if (data && !data->empty() && data->back() == '\0')
        data->pop_back();
    return data;
}

std::optional<DWORD> RegistryTestKey::dword(const std::string& name) const {
    const auto data = rawValue(key_, name, REG_DWORD);
    if (!data || data->size() != sizeof(DWORD))
        return std::nullopt;
    DWORD value = 0;
    data->copy(reinterpret_cast<char*>(&value), sizeof value);
    return value;
}

} // namespace testsupport
