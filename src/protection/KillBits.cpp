#include "protection/KillBits.h"

#include "components/RegistryKey.h"
#include "components/RegistryRoot.h"
#include "protection/KillBitEntry.h"
#include "system/RegistryOperations.h"
#include "ui/MessageBox.h"

#include <windows.h>

#include <optional>

namespace {

// The halves whose browser reads the entry's key: on 64-bit Windows the 64-bit browser
// reads the 64-bit half of "...\ActiveX Compatibility", the 32-bit one the half this
// program sees.
std::vector<RegistryView> viewsOf(const KillBitKey& key) {
    const std::optional<RegistryRoot> root = keyPathRoot(key.rootName);
    return root ? registryViewsOf(*root, key.subkey) : std::vector<RegistryView>{RegistryView::Native};
}

// Opens the entry's key in one half, creating it when missing.
RegistryKey createKey(const KillBitKey& key, REGSAM access, RegistryView view) {
    return RegistryKey::create(RootKeyFromName(key.rootName), key.subkey, access, view);
}

bool setKillBit(const std::string& entry) {
    const std::optional<KillBitKey> key = killBitKey(entry);
    if (!key)
        return false;
    bool setInEveryHalf = true;
    for (const RegistryView view : viewsOf(*key)) {
        createKey(*key, KEY_QUERY_VALUE, view);
        setInEveryHalf =
            WriteRegistryDword(RootKeyFromName(key->rootName), key->subkey, killBitValueName, killBitFlag, view) &&
            setInEveryHalf;
    }
    return setInEveryHalf;
}

void clearKillBit(const std::string& entry) {
    const std::optional<KillBitKey> key = killBitKey(entry);
    if (!key)
        return;
    for (const RegistryView view : viewsOf(*key))
        createKey(*key, KEY_SET_VALUE, view).deleteValue(killBitValueName);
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
