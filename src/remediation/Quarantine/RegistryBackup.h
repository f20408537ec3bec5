#pragma once
// Registry backups of a set: .reg files the registry editor exported.
#include <string>
#include <vector>

// Rewrites the export of a whole key in place so that it holds only the one value
// (value name as the finding names it, "%$%" standing for a backslash), keeping the
// file's text encoding. Raises std::runtime_error when the file cannot be read.
void ReduceRegExportToValue(const std::string& regFile, const std::string& valueName,
                            const std::string& keyPath);

// The lines of a registry backup in the ANSI code page, for showing it.
// Raises std::runtime_error when the file cannot be read.
std::vector<std::string> registryBackupLines(const std::string& regFile);
