#include "remediation/Repair/RegistryRemoval.h"

#include "components/RegistryKey.h"
#include "remediation/Repair/RegistryTargets.h"
#include "system/AccessGrants.h"
#include "system/RegistryOperations.h"
#include "system/RegistryPathText.h"

#include <windows.h>

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

bool keyExists(HKEY root, const std::string& subkey, RegistryView view) {
    return RegistryKey::open(root, subkey, KEY_QUERY_VALUE, view).exists();
}

} // namespace

bool isRootOnly(const std::string& keyPath) { return !namesKeyBelowRoot(keyPath); }

std::string leftAloneLine(const std::string& subject) {
    return subject + " names no key below its registry root and has been left alone.";
}

RegistryRemoval removeRegistryValue(const std::string& entry, bool reset) {
    const ViewedRegistryPath viewed = splitRegistryViewMark(entry);
    const RegistryValueTarget target = splitRegistryValueEntry(viewed.path);
    const HKEY root = RootKeyFromName(target.rootName);
    const std::string subject =
        withRegistryViewMark("Registry value " + quoted(target.valueName) + " in " + quoted(target.shownKey), viewed.view);
    if (!namesSubkey(target.subkey))
        return {leftAloneLine(subject), false};
    const RegistryKey key = RegistryKey::open(root, target.subkey, KEY_ALL_ACCESS, viewed.view);
    if (!key.isOpen()) {
        if (keyExists(root, target.subkey, viewed.view))
            return {"Unable to open key for registry value " + quoted(target.valueName) + " in " +
                        quoted(target.shownKey) + ".",
                    false};
        return {subject + " has been deleted.", false};
    }
    if (!key.hasValue(target.valueName))
        return {subject + " has been deleted.", false};
    if (reset) {
        if (key.writeText(target.valueName, "") != ERROR_SUCCESS)
            return {subject + " could not be reset.", false};
        return {subject + " has been reset.", true};
    }
    if (!DeleteRegistryValue(root, target.subkey, target.valueName, viewed.view))
        return {subject + " could not be deleted.", false};
    return {subject + " has been deleted.", true};
}

// A key of the 64-bit half ends with the mark; its log lines show the path as the
// finding names it, mark included.
RegistryRemoval deleteRegistryKey(const std::string& markedKeyPath) {
    const ViewedRegistryPath viewed = splitRegistryViewMark(markedKeyPath);
    const RegistryKeyTarget target = splitRegistryKeyPath(viewed.path);
    const std::string shownPath = withRegistryViewMark(target.keyPath, viewed.view);
    const std::string subject = "Registry key " + quoted(shownPath);
    if (isRootOnly(target.keyPath))
        return {leftAloneLine(subject), false};
    GrantRegistryKeyAccess(ShortRootPath(viewed.path));
    const HKEY root = RootKeyFromName(target.rootName);
    const RegistryKey parent = RegistryKey::open(root, target.parent, KEY_ALL_ACCESS, viewed.view);
    if (!parent.isOpen()) {
        if (keyExists(root, target.subkey, viewed.view))
            return {"Unable to open registry key " + quoted(shownPath) + ".", false};
        return {subject + " has been deleted.", false};
    }
    if (!keyExists(parent.get(), target.name, viewed.view))
        return {subject + " has been deleted.", false};
    if (!DeleteRegistryTree(root, target.parent, target.name, viewed.view))
        return {subject + " could not be deleted.", false};
    return {subject + " has been deleted.", true};
}
