#pragma once
// The backup files of the Winsock repair tool, read and written whole.
#include <string>
#include <string_view>

// Throws std::runtime_error naming the file and the reason when it cannot be read.
std::string readTextFile(const std::string& path);
// Replaces the file with the text; a failure leaves the old file as it was and throws
// std::runtime_error naming the file.
void writeTextFile(const std::string& path, std::string_view text);
