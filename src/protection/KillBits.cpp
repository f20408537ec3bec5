#include "protection/KillBits.h"

#include "components/RegistryKey.h"
#include "protection/KillBitEntry.h"
#include "system/RegistryOperations.h"
#include "ui/MessageBox.h"

#include <windows.h>

#include <optional>

namespace {

// Opens the entry's key, creating it when missing.
RegistryKey createKey(const KillBitKey& key, REGSAM access) {
    return RegistryKey::create(RootKeyFromName(key.rootName), key.subkey, access);
}

bool setKillBit(const std::string& entry) {
    const std::optional<KillBitKey> key = killBitKey(entry);
    if (!key)
        return false;
    createKey(*key, KEY_QUERY_VALUE);
    return WriteRegistryDword(RootKeyFromName(key->rootName), key->subkey, killBitValueName, killBitFlag);
}

void clearKillBit(const std::string& entry) {
    const std::optional<KillBitKey> key = killBitKey(entry);
    if (!key)
        return;
    createKey(*key, KEY_SET_VALUE).deleteValue(killBitValueName);
}

} // namespace

void SetKillBits(bool set, const std::vector<std::string_view>& maliciousActiveX) {
    for (const std::string_view path : maliciousActiveX) {
        const std::string entry(path);
        if (!set)
            clearKillBit(entry);
        else if (!setKillBit(entry))
            ui::messageBox(killBitFailureMessage(entry), "Warning", MB_OK | MB_ICONINFORMATION);
    }
}
