#pragma once
// The kill-bit entries of the signature database: registry key paths of one control
// each, "HKEY_LOCAL_MACHINE\...\ActiveX Compatibility\{CLSID}".
#include <optional>
#include <string>
#include <string_view>

inline constexpr const char* killBitValueName = "Compatibility Flags";
inline constexpr unsigned long killBitFlag = 0x400; // 1024

struct KillBitKey {
    std::string rootName; // the text before the first backslash
    std::string subkey;   // the text after it
};

// The root and the key of an entry; nothing for an entry without a key below its root,
// which would otherwise put the flag into the root key itself.
std::optional<KillBitKey> killBitKey(std::string_view entry);

// The control's CLSID: the last component of the entry's path.
std::string killBitClsid(std::string_view entry);

// "Unable to set the kill bit for ActiveX with CLSID: " + the entry's CLSID.
std::string killBitFailureMessage(std::string_view entry);
