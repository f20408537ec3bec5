#pragma once
// Whole files in and out, for the database files and their temporary copies.
#include <string>

bool fileExists(const std::string& path);
// False when the file cannot be opened or read to its end.
bool readWholeFile(const std::string& path, std::string& content);
// False when the file cannot be created or written completely.
bool writeWholeFile(const std::string& path, const std::string& content);
