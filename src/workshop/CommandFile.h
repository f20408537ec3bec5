#pragma once
// The file an autostart command line starts.
#include <functional>
#include <string>

using FileExistsTest = std::function<bool(const std::string& path)>;

// Reduces a command line to a file path: enclosing double quotes are removed; then,
// while the text names no existing file, it is cut before its last blank (a text
// without one becomes empty) and enclosing quotes are removed again; a result that
// still begins with a quote loses its first and last characters. May be empty.
std::string CommandFile(const std::string& commandLine, const FileExistsTest& fileExists);
