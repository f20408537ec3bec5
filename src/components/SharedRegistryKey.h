#pragma once
// Keys both halves of the registry share. On 64-bit Windows 7 and later (and in Wine)
// most of the classes ("Protocols", file types, ProgIDs; not "CLSID" or "Interface")
// and some keys of HKLM\Software (in Wine the policies too) are one key that the 32-bit
// and the 64-bit half both open; Vista and XP 64-bit keep two copies of the classes,
// which reflection holds alike. Such a key counts once, in the native half.
#include <windows.h>

#include <string>

// Whether the 64-bit half's root\subkey is the very key the native half opens: the
// system names both handles alike (NtQueryKey's KeyNameInformation, ntdll found at
// run time). Where that cannot be told (a key that opens in one half only or in
// neither, no such ntdll function) the halves count as two keys. Without WOW64 there
// is one half: true.
bool isSharedRegistryKey(HKEY root, const std::string& subkey);
