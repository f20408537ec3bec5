#include "remediation/Repair/RegistryRemoval.h"

#include "remediation/Repair/RegistryTargets.h"
#include "system/AccessGrants.h"
#include "system/RegistryOperations.h"
#include "system/RegistryPathText.h"

#include <windows.h>

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

class RegistryKey {
public:
    RegistryKey(HKEY root, const std::string& subkey, REGSAM access)
        : result_(RegOpenKeyExA(root, subkey.c_str(), 0, access, &key_)) {}
    ~RegistryKey() {
        if (opened())
            RegCloseKey(key_);
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    bool opened() const { return result_ == ERROR_SUCCESS; }
    // A key whose security refuses the access still exists.
    bool exists() const { return opened() || result_ == ERROR_ACCESS_DENIED; }
    HKEY get() const { return key_; }

    bool hasValue(const std::string& name) const {
        return RegQueryValueExA(key_, name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    }

private:
    HKEY key_ = nullptr;
    LONG result_;
};

bool keyExists(HKEY root, const std::string& subkey) { return RegistryKey(root, subkey, KEY_QUERY_VALUE).exists(); }

} // namespace

bool isRootOnly(const std::string& keyPath) { return !namesKeyBelowRoot(keyPath); }

std::string leftAloneLine(const std::string& subject) {
    return subject + " names no key below its registry root and has been left alone.";
}

RegistryRemoval removeRegistryValue(const std::string& entry, bool reset) {
    const RegistryValueTarget target = splitRegistryValueEntry(entry);
    const HKEY root = RootKeyFromName(target.rootName);
    const std::string subject =
        "Registry value " + quoted(target.valueName) + " in " + quoted(target.shownKey);
    if (!namesSubkey(target.subkey))
        return {leftAloneLine(subject), false};
    const RegistryKey key(root, target.subkey, KEY_ALL_ACCESS);
    if (!key.opened()) {
        if (keyExists(root, target.subkey))
            return {"Unable to open key for registry value " + quoted(target.valueName) + " in " +
                        quoted(target.shownKey) + ".",
                    false};
        return {subject + " has been deleted.", false};
    }
    if (!key.hasValue(target.valueName))
        return {subject + " has been deleted.", false};
    if (reset) {
        const char empty = '\0';
        if (RegSetValueExA(key.get(), target.valueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(&empty),
                           1) != ERROR_SUCCESS)
            return {subject + " could not be reset.", false};
        return {subject + " has been reset.", true};
    }
    if (!DeleteRegistryValue(root, target.subkey, target.valueName))
        return {subject + " could not be deleted.", false};
    return {subject + " has been deleted.", true};
}

RegistryRemoval deleteRegistryKey(const std::string& keyPath) {
    const RegistryKeyTarget target = splitRegistryKeyPath(keyPath);
    const std::string subject = "Registry key " + quoted(target.keyPath);
    if (isRootOnly(target.keyPath))
        return {leftAloneLine(subject), false};
    GrantRegistryKeyAccess(ShortRootPath(keyPath));
    const HKEY root = RootKeyFromName(target.rootName);
    const RegistryKey parent(root, target.parent, KEY_ALL_ACCESS);
    if (!parent.opened()) {
        if (keyExists(root, target.subkey))
            return {"Unable to open registry key " + quoted(target.keyPath) + ".", false};
        return {subject + " has been deleted.", false};
    }
    if (!keyExists(parent.get(), target.name))
        return {subject + " has been deleted.", false};
    if (!DeleteRegistryTree(root, target.parent, target.name))
        return {subject + " could not be deleted.", false};
    return {subject + " has been deleted.", true};
}
