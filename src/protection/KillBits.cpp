#include "protection/KillBits.h"

#include "protection/KillBitEntry.h"
#include "system/RegistryOperations.h"
#include "ui/MessageBox.h"

#include <windows.h>

#include <optional>

namespace {

// Opens the entry's key, creating it when missing; nullptr when that fails.
HKEY createKey(const KillBitKey& key, REGSAM access) {
    HKEY handle = nullptr;
    if (RegCreateKeyExA(RootKeyFromName(key.rootName), key.subkey.c_str(), 0, nullptr, 0, access, nullptr, &handle,
                        nullptr) != ERROR_SUCCESS)
        return nullptr;
    return handle;
}

bool setKillBit(const std::string& entry) {
    const std::optional<KillBitKey> key = killBitKey(entry);
    if (!key)
        return false;
    if (const HKEY created = createKey(*key, KEY_QUERY_VALUE))
        RegCloseKey(created);
    return WriteRegistryDword(RootKeyFromName(key->rootName), key->subkey, killBitValueName, killBitFlag);
}

void clearKillBit(const std::string& entry) {
    const std::optional<KillBitKey> key = killBitKey(entry);
    if (!key)
        return;
    if (const HKEY opened = createKey(*key, KEY_SET_VALUE)) {
        RegDeleteValueA(opened, killBitValueName);
        RegCloseKey(opened);
    }
}

} // namespace

void SetKillBits(bool set, const std::vector<std::string>& maliciousActiveX) {
    for (const std::string& entry : maliciousActiveX) {
        if (!set)
            clearKillBit(entry);
        else if (!setKillBit(entry))
            ui::messageBox(killBitFailureMessage(entry), "Warning", MB_OK | MB_ICONINFORMATION);
    }
}
