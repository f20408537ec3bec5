#pragma once
// One open registry key, closed on every path; the program's only owner of an HKEY.
// A key that did not open keeps the system's answer (`status`) and reads as empty:
// no values, no subkeys, nothing written.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "components/RegistryRoot.h"
#include "components/RegistryView.h"

// A value's type and bytes, as the registry holds them.
struct RegistryValueData {
    DWORD type = REG_NONE;
    std::string bytes;
    bool operator==(const RegistryValueData&) const = default;
};

HKEY registryRootHandle(RegistryRoot root);

// The access flag that opens a key in the half asked for: KEY_WOW64_64KEY or
// KEY_WOW64_32KEY under WOW64 only. Nothing on 32-bit Windows, where there is one half
// (and Windows 2000 and 95 to ME refuse the flags).
REGSAM registryViewAccess(RegistryView view);
// The halves a scan reads of a key: the native one, and under WOW64 the 64-bit one too
// when Windows redirects the key and the 64-bit half's key is another one than the
// native half's (a key both halves share counts once, in the native half:
// isSharedRegistryKey).
std::vector<RegistryView> registryViewsOf(RegistryRoot root, const std::string& subkey);
// The root a handle is; nothing for a handle that is no root.
std::optional<RegistryRoot> registryRootOfHandle(HKEY handle);

class RegistryKey {
public:
    // Opens root\subkey in the half of the registry given; the empty subkey opens the
    // root itself.
    static RegistryKey open(HKEY root, const std::string& subkey, REGSAM access,
                            RegistryView view = RegistryView::Native);
    // Opens root\subkey, creating it and the keys above it when absent.
    static RegistryKey create(HKEY root, const std::string& subkey, REGSAM access,
                              RegistryView view = RegistryView::Native);

    RegistryKey(RegistryKey&& other) noexcept;
    RegistryKey& operator=(RegistryKey&& other) noexcept;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey();

    bool isOpen() const { return key_ != nullptr; }
    LONG status() const { return status_; }
    // A key whose security refuses the access asked for still exists.
    bool exists() const { return isOpen() || status_ == ERROR_ACCESS_DENIED; }
    HKEY get() const { return key_; }

    bool hasValue(const std::string& name) const;
    // The type of a value; nothing when it is absent.
    std::optional<DWORD> valueType(const std::string& name) const;
    // A text value (REG_SZ or REG_EXPAND_SZ, unexpanded) up to its first zero; nothing
    // when it is absent, of another type or unreadable. The empty name is the default value.
    std::optional<std::string> readText(const std::string& name) const;
    // A REG_DWORD value; nothing when it is absent or of another type or size.
    std::optional<DWORD> readDword(const std::string& name) const;
    // Any value as stored: its type and its bytes, exactly; nothing when it is absent or
    // unreadable.
    std::optional<RegistryValueData> readValue(const std::string& name) const;

    // The system's answer, ERROR_SUCCESS when written; a key that did not open answers
    // with the reason it did not.
    LONG writeText(const std::string& name, const std::string& text, DWORD type = REG_SZ) const;
    LONG writeDword(const std::string& name, DWORD value) const;
    // Writes the type and the bytes as given, nothing added.
    LONG writeValue(const std::string& name, const RegistryValueData& value) const;
    // True when the value was deleted.
    bool deleteValue(const std::string& name) const;

    // In the order the registry lists them.
    std::vector<std::string> subkeyNames() const;
    std::vector<std::string> valueNames() const;

private:
    RegistryKey(HKEY key, LONG status) : key_(key), status_(status) {}

    HKEY key_ = nullptr;
    LONG status_ = ERROR_INVALID_HANDLE;
};

// Deletes the key `name` below `parent` (a key path below the root; empty for the root
// itself) with every key and value below it, depth first, since the NT family deletes
// only keys without subkeys. Refused (false) unless `name` holds something besides
// backslashes: an empty name would delete everything below the parent, a whole root
// included. True when the key is gone.
bool DeleteRegistryTree(HKEY root, const std::string& parent, const std::string& name,
                        RegistryView view = RegistryView::Native);
