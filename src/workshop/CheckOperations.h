#pragma once
// The small operations the checks build their lines with.
#include <string>

#include "components/FileState.h"
#include "workshop/CommandFile.h"
#include "workshop/SystemSources.h"


// "File not found!" when there is no such file; otherwise its size with the user's
// thousands separators and " bytes" ("1,234,567 bytes"); "Size could not be read!" when
// it exists but cannot be opened (held open by a program that shares it with nobody).
std::string FileSizeText(const std::string& path);
// " [ file size: " + FileSizeText(path) + " ]", the size tail of many lines.
std::string fileSizeSuffix(const std::string& path);

// The default value of CLSID\<clsid> under the classes root of the half given; "name
// not found" when the key cannot be opened or has no default value.
std::string ClsidName(const SystemSources& sources, const std::string& clsid,
                      RegistryView view = RegistryView::Native);
// The default value of CLSID\<clsid>\InprocServer32 under the classes root of the half
// given; empty when absent.
std::string ClsidServerFile(const SystemSources& sources, const std::string& clsid,
                            RegistryView view = RegistryView::Native);

// The file a key of the half given names, as this program reaches it: a file of the
// system folder that the 64-bit half names is the real system folder's (realSystemPath),
// since 64-bit programs load it from there; any other file is the one named.
std::string fileOfHalf(const std::string& file, RegistryView view);

// CommandFile with the file system's own existence test.
std::string CommandFile(const std::string& commandLine);

// The raw target path of a shell link, resolved without user interface and accepting
// any match. Throws std::runtime_error with the system's text when the link cannot be
// loaded.
std::string ShortcutTarget(const std::string& linkPath);

// FileDescription (or "Unknown") + " - Company: " + CompanyName (or "Unknown") from the
// file's version resource.
std::string VersionCompanyText(const std::string& path);
