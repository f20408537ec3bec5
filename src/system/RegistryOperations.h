#pragma once
// Registry roots by name, probing and exporting keys, writing a DWORD value. Key paths
// are one string: root name, backslash, subkey (HKEY_LOCAL_MACHINE\Software\Vendor).
#include <windows.h>

#include <string>

#include "components/RegistryKey.h"  // DeleteRegistryTree

// The root a long root name stands for (case ignored); any other name, the
// abbreviations and "HKEY_PERFORMANCE_DATA" included, gives HKEY_PERFORMANCE_DATA.
HKEY RootKeyFromName(const std::string& name);
// The long name of a root handle; empty for any other handle.
std::string RootKeyName(HKEY root);

// Every operation below acts in the half of the registry given (RegistryView.h); the
// native one unless told.

// Whether the key exists. An unknown root name means the current user's root.
bool RegistryKeyExists(const std::string& keyPath, RegistryView view = RegistryView::Native);

// Whether the key holds a value of that name (empty: the default value).
bool RegistryValueExists(const std::string& keyPath, const std::string& valueName,
                         RegistryView view = RegistryView::Native);

// Exports an existing key with "regedit.exe /S /E" (another half: "reg.exe export")
// into the file, creating the file's folder first. Nothing is run for a key path that
// holds a double quote. The caller learns the outcome by looking for the file.
void ExportRegistryKey(const std::string& keyPath, const std::string& regFile,
                       RegistryView view = RegistryView::Native);

// Deletes a value of a key below the root (the key is never the root itself: false).
// True when deleted.
bool DeleteRegistryValue(HKEY root, const std::string& subkey, const std::string& valueName,
                         RegistryView view = RegistryView::Native);

// Writes a REG_DWORD into an existing key (the key is never created); true when written.
bool WriteRegistryDword(HKEY root, const std::string& subkey, const std::string& valueName,
                        DWORD value, RegistryView view = RegistryView::Native);
