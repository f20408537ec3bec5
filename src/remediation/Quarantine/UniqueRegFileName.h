#pragma once
// A name for a registry backup in a set folder: folder + "\" + a random number from
// 0 to 2,147,483,646 + extension, drawn until no such file exists yet.
#include <functional>
#include <string>

std::string UniqueRegFileName(const std::string& folder, const std::string& extension,
                              const std::function<bool(const std::string&)>& exists);
