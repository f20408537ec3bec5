#pragma once
// What a path names on disk, asked of the file system itself.
#include <string>

// A file: it exists and is no folder.
bool fileExists(const std::string& path);
// A folder.
bool folderExists(const std::string& path);
// A file or a folder.
bool pathExists(const std::string& path);
