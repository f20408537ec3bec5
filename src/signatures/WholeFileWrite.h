#pragma once
// Whole files out, for the temporary copies of the database files.
#include <string>

// False when the file cannot be created or written completely.
bool writeWholeFile(const std::string& path, const std::string& content);
