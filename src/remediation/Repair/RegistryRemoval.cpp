/*
 * Deletes or resets one registry value, or deletes one key with its subkeys, and words the log
 * line for the outcome. Both removals split the recorded path, turn away a bare root, open the key
 * or its parent, and check that the object exists before changing anything. An object that is
 * already gone gets the "deleted" line too, but with removed left false, so only real changes
 * count.
 */
#include "remediation/Repair/RegistryRemoval.h"

#include "components/RegistryKey.h"
#include "remediation/Repair/RegistryTargets.h"
#include "system/AccessGrants.h"
#include "system/RegistryOperations.h"
#include "system/RegistryPathText.h"

#include <windows.h>

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

bool keyExists(HKEY root, const std::string& subkey) {
    return RegistryKey::open(root, subkey, KEY_QUERY_VALUE).exists();
}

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
    // Tested before anything is opened, so a value lying directly under a root is never touched.
    if (!namesSubkey(target.subkey))
        return {leftAloneLine(subject), false};
    const RegistryKey key = RegistryKey::open(root, target.subkey, KEY_ALL_ACCESS);
    if (!key.isOpen()) {
        // Full access can be refused for a key that is there. A second open asking only for query
        // rights tells that case from a key that is gone.
        if (keyExists(root, target.subkey))
            return {"Unable to open key for registry value " + quoted(target.valueName) + " in " +
                        quoted(target.shownKey) + ".",
                    false};
        return {subject + " has been deleted.", false};
    }
    if (!key.hasValue(target.valueName))
        return {subject + " has been deleted.", false};
    // The value is known to exist by now, so a reset never creates one.
    if (reset) {
        if (key.writeText(target.valueName, "") != ERROR_SUCCESS)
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
    // Comes after the root test, so access rights are never changed for a whole root, and before
    // the parent is opened and the tree deleted.
    GrantRegistryKeyAccess(ShortRootPath(keyPath));
    const HKEY root = RootKeyFromName(target.rootName);
    const RegistryKey parent = RegistryKey::open(root, target.parent, KEY_ALL_ACCESS);
    if (!parent.isOpen()) {
        if (keyExists(root, target.subkey))
            return {"Unable to open registry key " + quoted(target.keyPath) + ".", false};
        return {subject + " has been deleted.", false};
    }
    // Looked up by its last name relative to the opened parent: for "HKCU\Software\App" that is
    // "App" under "Software".
    if (!keyExists(parent.get(), target.name))
        return {subject + " has been deleted.", false};
    if (!DeleteRegistryTree(root, target.parent, target.name))
        return {subject + " could not be deleted.", false};
    return {subject + " has been deleted.", true};
}
