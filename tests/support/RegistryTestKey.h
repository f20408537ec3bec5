#pragma once
// A registry key of one test's own under
// HKEY_CURRENT_USER\Software\VarnholtTests\<component>\<unique name>, removed with
// everything below it at the end.
#include <windows.h>

#include <optional>
#include <string>

namespace testsupport {

class RegistryTestKey {
public:
    explicit RegistryTestKey(const std::string& component);
    ~RegistryTestKey();
    RegistryTestKey(const RegistryTestKey&) = delete;
    RegistryTestKey& operator=(const RegistryTestKey&) = delete;

    HKEY handle() const { return key_; }
    // Below HKEY_CURRENT_USER: "Software\VarnholtTests\..."
    const std::string& subkey() const { return subkey_; }
    // The whole registry path: "HKEY_CURRENT_USER\Software\VarnholtTests\..."
    std::string path() const;

    // Writes a value into the key or, with a relative subkey, into that subkey (created).
    void setString(const std::string& name, const std::string& value, const std::string& below = {}) const;
    void setDword(const std::string& name, DWORD value, const std::string& below = {}) const;
    std::optional<std::string> string(const std::string& name) const;
    std::optional<DWORD> dword(const std::string& name) const;

private:
    void setValue(const std::string& below, const std::string& name, DWORD type, const void* data,
                  DWORD size) const;

    std::string subkey_;
    HKEY key_ = nullptr;
};

} // namespace testsupport
