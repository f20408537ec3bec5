#pragma once
// Registry backups of a set: .reg files the registry editor exported.
#include <optional>
#include <string>
#include <vector>

#include "components/RegistryView.h"

// Exports a key (registry path, root name first, in the half of the registry given)
// with everything below it into a new .reg file of the set folder. The file's full
// name, or nothing when the key could not be exported.
std::optional<std::string> backUpRegistryKey(const std::string& setFolder, const std::string& keyPath,
                                             RegistryView view = RegistryView::Native);
// The same for one value of the key (name as the finding names it, "%$%" standing for
// a backslash): the key's export cut down to that value. Nothing, and no file left,
// when the export failed or could not be cut down, or when it holds no line of the
// value (the export spells the name in some other way): a backup without the value
// is no backup of it.
std::optional<std::string> backUpRegistryValue(const std::string& setFolder, const std::string& keyPath,
                                               const std::string& valueName,
                                               RegistryView view = RegistryView::Native);

// Rewrites the export of a whole key in place so that it holds only the one value
// (value name as the finding names it, "%$%" standing for a backslash), keeping the
// file's text encoding. False when the export holds no line of the value (the file
// then holds an empty value line). Raises std::runtime_error when the file cannot be
// read or written.
bool ReduceRegExportToValue(const std::string& regFile, const std::string& valueName,
                            const std::string& keyPath);

// The lines of a registry backup in the ANSI code page, for showing it.
// Raises std::runtime_error when the file cannot be read.
std::vector<std::string> registryBackupLines(const std::string& regFile);
